#include "platform/ui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstring>

namespace zel {

namespace {

// Texts the user meets in Qt's dialogs that Qt's Arabic catalogue does not carry.
struct Addition {
    const char *context;
    const char *source;
    const char *text;
};
constexpr Addition kAdditions[] = {
    {"QPrintDialog", "All Pages", "كل الصفحات"},
    {"QPrintDialog", "Odd Pages", "الصفحات الفردية"},
    {"QPrintDialog", "Even Pages", "الصفحات الزوجية"},
    {"QPrintDialog", "Automatic", "تلقائي"},
    {"QPrintSettingsOutput", "Pages", "الصفحات"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. E.g: "
     "3,5-7,9",
     "حدد الصفحات أو المجالات مفصولة بفواصل، والمجال رقمان بينهما شرطة. مثلاً: 3,5-7,9"},
    {"QPrintPropertiesWidget", "Advanced", "متقدم"},
    {"QPrintPropertiesDialog", "Page Setup", "إعداد الصفحة"},
    {"QPrintPropertiesDialog", "Advanced", "متقدم"},
};

class AdditionsTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char *aContext, const char *aSource, const char *, int) const override {
        if (!aContext || !aSource) return {};
        for (const Addition &a : kAdditions)
            if (std::strcmp(a.context, aContext) == 0 && std::strcmp(a.source, aSource) == 0) return QString::fromUtf8(a.text);
        return {};
    }
    bool isEmpty() const override { return false; }
};

QTranslator *g_catalogue = nullptr;
QTranslator *g_additions = nullptr;

}  // namespace

void RemoveQtTranslations() {
    for (QTranslator **t : {&g_additions, &g_catalogue}) {
        if (!*t) continue;
        QCoreApplication::removeTranslator(*t);
        delete *t;
        *t = nullptr;
    }
}

bool InstallQtTranslations(const QString &aFolder) {
    RemoveQtTranslations();
    auto *app = QCoreApplication::instance();
    if (!app) return false;
    const QString folder = aFolder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : aFolder;
    auto *catalogue = new QTranslator(app);
    if (!catalogue->load(QStringLiteral("qtbase_ar"), folder)) {
        delete catalogue;
        return false;
    }
    QCoreApplication::installTranslator(catalogue);
    g_catalogue = catalogue;
    // Installed last, so asked first; it answers only for its own few texts.
    g_additions = new AdditionsTranslator(app);
    QCoreApplication::installTranslator(g_additions);
    return true;
}

}  // namespace zel
