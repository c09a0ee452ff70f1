/*
 * Shows four read-only pages of Arabic help text in a tabbed modal window. The texts live here:
 * three are plain constants, while the general page is composed at run time because it carries the
 * web site and the support address from the build settings. The constructor passes each text
 * through memo(), which makes the right-to-left text box, and adds the boxes as tabs.
 */
#include "app/forms/help_form.h"

#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextOption>
#include <QVBoxLayout>

#include "app/forms/launch_modal.h"
#include "zel_build_config.h"

namespace zel {

namespace {

// Both values go in with a single arg() call, so a "%2" that happened to stand in the site's text
// would not be replaced in turn. A translator or editor of the text must keep both markers: %1 is
// the site, %2 the mail address.
QString generalHelp() {
    return QStringLiteral(
               "زلفانا برنامج لإعداد البيانات المالية والتصريح السنوي عن ضريبة الدخل كما تطلبه وزارة المالية "
               "اللبنانية، وهو موجّه إلى الشركات والمؤسسات اللبنانية وإلى المحاسبين الذين يمسكون حساباتها.\n\n"
               "حاز البرنامج موافقة وزارة المالية على طبع التصاريح الضريبية على النماذج الرسمية وعلى تقديم "
               "التصريح الإلكتروني.\n\n"
               "من ميزات البرنامج:\n"
               "- مسك الحسابات العامة والميزان العام لكل سنة مالية مع تدقيق الميزان.\n"
               "- تعبئة التصاريح الضريبية بحسب نوع الشركة وطبعها على النماذج الرسمية.\n"
               "- إنشاء ملف التصريح الإلكتروني (XML) لتقديمه على موقع وزارة المالية.\n"
               "- إستقدام أرصدة الحسابات من برنامج المحاسبة VEXA.\n\n"
               "البرنامج مجاني.\n\n"
               "تجدون النسخ الجديدة على الموقع %1، وللمساعدة راسلونا على العنوان %2.\n\n"
               "التثبيت: شغّلوا ملف التثبيت واتبعوا الخطوات، ثم افتحوا زلفانا من قائمة البرامج.")
        .arg(QString::fromUtf8(build::kWebSite), QString::fromUtf8(build::kSupportMail));
}

// This and the two texts below are decoded with fromUtf8 in the constructor, so the literals must
// stay UTF-8.
const char *const kCompaniesHelp =
    "يمكنكم أن تحفظوا في زلفانا أي عدد من الشركات، ولكل شركة ملفها الخاص.\n\n"
    "تبقى بيانات كل شركة محفوظة من سنة إلى أخرى، فتجدون الحسابات والموازين والتصاريح السابقة في السنوات اللاحقة.";

const char *const kTrialBalanceHelp =
    "يُدخل ميزان عام واحد لكل سنة مالية.\n\n"
    "تصريح السنة يستعمل أيضاً أرقام السنة التي قبلها، لذلك أدخلوا ميزان السنة السابقة كذلك.\n\n"
    "لا يمكن طبع التصاريح ما دام الميزان العام غير متوازن.";

const char *const kDisclaimerHelp =
    "يساعدكم زلفانا في إعداد التصاريح الضريبية لكنه لا يحلّ محلّ المحاسب، وتبقى صحة الأرقام المصرّح بها على "
    "مسؤولية المكلّف.\n\n"
    "يُقدَّم البرنامج كما هو ومن دون أي ضمان.";

// The memo's paragraphs run right to left and align to the right, whatever their first character.
QPlainTextEdit *memo(const QString &aText) {
    // Created without a parent; the tab widget takes ownership when the constructor adds it as a
    // page.
    auto *edit = new QPlainTextEdit;
    // defaultTextOption() returns a copy, so the changed option has to be set back on the document
    // to count.
    QTextOption option = edit->document()->defaultTextOption();
    option.setTextDirection(Qt::RightToLeft);
    option.setAlignment(Qt::AlignRight);
    edit->document()->setDefaultTextOption(option);
    edit->setPlainText(aText);
    // The text can still be selected and copied.
    edit->setReadOnly(true);
    return edit;
}

}  // namespace

THelpForm::THelpForm(QWidget *aParent) : QDialog(aParent) {
    setObjectName(QStringLiteral("HelpForm"));
    setWindowTitle(QStringLiteral("مساعد عام"));
    setLayoutDirection(Qt::RightToLeft);
    // Only the width is fixed; 420 is just the opening height, which the user may change.
    setFixedWidth(473);
    resize(473, 420);

    PageControl1 = new QTabWidget(this);
    GeneralMemo = memo(generalHelp());
    CompaniesMemo = memo(QString::fromUtf8(kCompaniesHelp));
    TrialBalanceMemo = memo(QString::fromUtf8(kTrialBalanceHelp));
    DisclaimerMemo = memo(QString::fromUtf8(kDisclaimerHelp));
    PageControl1->addTab(GeneralMemo, QStringLiteral("مساعد عام"));
    PageControl1->addTab(CompaniesMemo, QStringLiteral("عن الشركات"));
    PageControl1->addTab(TrialBalanceMemo, QStringLiteral("عن الميزان العام"));
    PageControl1->addTab(DisclaimerMemo, QStringLiteral("عن Zelvana"));
    // Index 0 is the general page only because it is added first.
    PageControl1->setCurrentIndex(0);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
}

void THelpForm::Launch() { LaunchModal<THelpForm>(); }

}  // namespace zel
