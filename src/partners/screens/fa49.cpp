#include "partners/screens/fa49.h"

#include "partners/partner_share.h"

namespace zel {

namespace {

using K = TTasarihLocationType;

const QString kPhoneMask = QStringLiteral("!99 999999;1;_");

using Caption = std::pair<const char *, const char *>;

bool IsPhone(const QString &aCode) {
    for (const char *phone : {"A49_2_8", "A49_2_9", "A49_2_12", "A49_5_8", "A49_5_9", "A49_5_12"})
        if (aCode == QLatin1String(phone)) return true;
    return false;
}

// A text cell kept for all years: a company cell, or a partner cell.
CellDeclaration Kept(const char *aCode, bool aPartner) {
    CellDeclaration cell = Cell(QString::fromLatin1(aCode)).Kind(K::tshIdentif).YearlessCell();
    if (aPartner) cell.PartnerCell();
    if (IsPhone(cell.Code)) cell.Masked(kPhoneMask).LeftToRight();
    if (cell.Code == QLatin1String("A49_1_7") || cell.Code == QLatin1String("A49_3_4")) cell.RegistrationNumber();
    return cell;
}

void Rows(ScreenDeclaration &d, std::initializer_list<Caption> aRows, bool aPartner) {
    for (const auto &[code, caption] : aRows) d.Row(QString(), QString::fromUtf8(caption)).Add(Kept(code, aPartner));
}

}  // namespace

TFA49::TFA49(const CellContext &aContext, QWidget *aParent) : StatementScreen(Declaration(), aContext, aParent) {}

ScreenDeclaration TFA49::Declaration() {
    ScreenDeclaration d(QStringLiteral("FA49"), QStringLiteral("بيان بحصة الشريك من الأرباح"));
    d.Scroll(QStringLiteral("ScrollBox1"));
    d.Heading(QStringLiteral("بيان بحصة الشريك من الأرباح (الخسائر)  (*)"));

    d.Heading(QStringLiteral("الشركة"));
    Rows(d, {{"A49_1_1", "الاسم"}, {"A49_1_2", "الشهرة التجارية"}}, false);
    d.CheckBox(QStringLiteral("A49_1_3"), QStringLiteral("A49_1_3"), QStringLiteral("تضامن")).StoredAs(BoxStore::PartnerStored);
    d.CheckBox(QStringLiteral("A49_1_4"), QStringLiteral("A49_1_4"), QStringLiteral("توصية بسيطة")).StoredAs(BoxStore::PartnerStored);
    d.CheckBox(QStringLiteral("A49_1_5"), QStringLiteral("A49_1_5"), QStringLiteral("غير")).StoredAs(BoxStore::PartnerStored);
    Rows(d, {{"A49_1_6", "حدد"}, {"A49_1_7", "رقم التسجيل (لدي وزارة المالية)"}}, false);
    d.Row(QString(), QStringLiteral("السنة المالية"))
        .Add(Cell(QStringLiteral("A49_1_8")).Kind(K::tshDate).PartnerCell().Captioned(QStringLiteral("LabelFrom"), QStringLiteral("من")))
        .Add(Cell(QStringLiteral("A49_1_9")).Kind(K::tshDate).PartnerCell().Captioned(QStringLiteral("LabelTo"), QStringLiteral("الى")));

    d.Heading(QStringLiteral("عنوان الشركة"));
    Rows(d,
         {{"A49_2_1", "محافظة"}, {"A49_2_2", "قضاء"}, {"A49_2_3", "منطقة - بلدة"}, {"A49_2_4", "الحي"},
          {"A49_2_5", "الشارع"}, {"A49_2_6", "المبنى"}, {"A49_2_7", "الطابق"}, {"A49_2_8", "هاتف"},
          {"A49_2_9", "هاتف"}, {"A49_2_10", "صندوق البريد : رقم"}, {"A49_2_11", "المنطقة"}, {"A49_2_12", "فاكس"}},
         false);

    d.Heading(QStringLiteral("الشريك"));
    Rows(d, {{"A49_3_1", "الاسم"}, {"A49_3_2", "الجنسية"}}, true);
    d.Row(QString(), QStringLiteral("نسبة الشراكة %"))
        .Add(Cell(QStringLiteral("A49_3_3")).Kind(K::tshPercentageDec).PartnerCell());
    Rows(d, {{"A49_3_4", "رقم التسجيل الشخصي"}, {"A49_3_5", "منطقة التكليف"}}, true);
    const Caption shares[] = {
        {"A49_3_6", "حصة الشريك من الأرباح (الخسائر)"},
        {"A49_3_7", "حصة الشريك من أرباح (خسائر) التفرغ عن أصول رأسمالية"},
        {"A49_3_8", "حصة الشريك من أرباح اعادة التخمين"},
        {"A49_3_9", "حصة الشريك من الربح المقطوع"},
    };
    int line = 100;
    for (const auto &[code, caption] : shares) {
        d.Row(QString::number(line), QString::fromUtf8(caption)).Add(Cell(QString::fromLatin1(code)).Kind(K::tshAmount).PartnerCell());
        line += 10;
    }

    d.Heading(QStringLiteral("نوع الشراكة"));
    const Caption kinds[] = {
        {"A49_4_1", "شريك متضامن"},
        {"A49_4_2", "شريك موصي يتمتع بالأهلية"},
        {"A49_4_3", "شريك موصي قاصر اّلت اليه الشراكة عملا بالمادة 66 من القانون"},
        {"A49_4_4", "شريك موصي تصرح عنه الشركة"},
    };
    for (const auto &[code, caption] : kinds)
        d.CheckBox(QString::fromLatin1(code), QString::fromLatin1(code), QString::fromUtf8(caption)).StoredAs(BoxStore::Partner);

    d.Heading(QStringLiteral("العنوان الشخصي للشريك"));
    Rows(d,
         {{"A49_5_1", "محافظة"}, {"A49_5_2", "قضاء"}, {"A49_5_3", "منطقة - بلدة"}, {"A49_5_4", "الحي"},
          {"A49_5_5", "الشارع"}, {"A49_5_13", "رقم العقار/قسم"}, {"A49_5_6", "المبنى"}, {"A49_5_7", "الطابق"},
          {"A49_5_8", "هاتف"}, {"A49_5_9", "هاتف"}, {"A49_5_10", "صندوق البريد : رقم"}, {"A49_5_11", "المنطقة"},
          {"A49_5_12", "فاكس"}},
         true);
    d.Note(QStringLiteral("(*) تصدر نسخة لكل شريك وترفق مع تصريحه الشخصي"));
    d.AfterLoad = [](ScreenCells &aCells) { KeepShareDecimals(aCells[QStringLiteral("A49_3_3")]); };
    return d;
}

void EnsureFA49(const CellContext &aContext, QWidget *aParent) {
    if (!FA49) FA49 = new TFA49(aContext, aParent);
}

}  // namespace zel
