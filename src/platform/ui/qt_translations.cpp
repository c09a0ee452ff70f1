/*
 * Keeps at most two translators on the application: the loaded qtbase_ar catalogue and a small
 * fixed table matched by context and source text. Two file-level pointers remember what is
 * installed, so removal knows what to take off and a second removal does nothing. Installing first
 * removes the earlier pair, which means a failed install leaves neither in place. The style class
 * works apart from this and answers two style hints itself.
 */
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
    {"QPrintSettingsOutput", "Pages", "الصفحات"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. E.g: "
     "3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     "حدد الصفحات أو المجالات مفصولة بفواصل، والمجال رقمان بينهما شرطة. مثلاً: 3,5-7,9 تطبع الصفحات 3 و5 و6 و7 و9."},
    {"QPrintSettingsOutput", "Double Sided Printing", "الطباعة على الوجهين"},
    {"QPrintSettingsOutput", "Off", "بلا"},
    {"QPrintSettingsOutput", "Long side binding", "التجليد على الجهة الطويلة"},
    {"QPrintSettingsOutput", "Short side binding", "التجليد على الجهة القصيرة"},
    {"QAbstractFileIconProvider", "Folder", "مجلد"},
    {"QAbstractFileIconProvider", "Drive", "قرص"},
    {"QAbstractFileIconProvider", "File", "ملف"},
};

class AdditionsTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;
    // Context and source must both match exactly, so "File" is answered only under
    // QAbstractFileIconProvider. A null string means not found, and Qt then asks the translator
    // installed before this one.
    QString translate(const char *aContext, const char *aSource, const char *, int) const override {
        if (!aContext || !aSource) return {};
        for (const Addition &a : kAdditions)
            if (std::strcmp(a.context, aContext) == 0 && std::strcmp(a.source, aSource) == 0) return QString::fromUtf8(a.text);
        return {};
    }
    // No catalogue file is loaded into this translator, so the base class would report it empty,
    // and Qt announces no language change for an empty translator.
    bool isEmpty() const override { return false; }
};

QTranslator *g_catalogue = nullptr;
QTranslator *g_additions = nullptr;

}  // namespace

void RemoveQtTranslations() {
    // Walks the pointers by address so that each can be set to null once its translator is
    // deleted.
    for (QTranslator **t : {&g_additions, &g_catalogue}) {
        if (!*t) continue;
        QCoreApplication::removeTranslator(*t);
        delete *t;
        *t = nullptr;
    }
}

int NoShortcutUnderlineStyle::styleHint(StyleHint aHint, const QStyleOption *aOption, const QWidget *aWidget,
                                        QStyleHintReturn *aReturn) const {
    // Right to left, a dialog button's icon pushes its Arabic word against the button's edge.
    if (aHint == SH_UnderlineShortcut || aHint == SH_DialogButtonBox_ButtonsHaveIcons) return 0;
    return QProxyStyle::styleHint(aHint, aOption, aWidget, aReturn);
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
    // Stored only after a successful load, so the pointer never refers to the object deleted in
    // the failing branch.
    g_catalogue = catalogue;
    // Installed last, so asked first; it answers only for its own few texts.
    g_additions = new AdditionsTranslator(app);
    QCoreApplication::installTranslator(g_additions);
    return true;
}

}  // namespace zel
