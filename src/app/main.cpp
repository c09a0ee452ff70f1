#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Hestrane Software"));
    QApplication::setApplicationName(QStringLiteral("Zelvana"));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QApplication::setFont(QFont(QStringLiteral("Noto Naskh Arabic"), 11));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Zelvana"));
    auto *label = new QLabel(QStringLiteral("زلفانا"), &window);
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.showMaximized();
    return app.exec();
}
