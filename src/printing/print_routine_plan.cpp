#include "printing/print_routine_plan.h"

#include "printing/print_layout.h"

namespace zel {

namespace {

const QString kQHeader = QStringLiteral("QHeader");
const QString kAmendedMark = QStringLiteral("/ت");

PrintRoutine Row(const char *aName, int aStatement, const char *aTypes, QStringList aLayouts,
                 HeaderRule aHeader = HeaderRule::Common, QString aHeaderLabel = QStringLiteral("QRHeader")) {
    PrintRoutine r;
    r.Name = aName;
    r.Statement = aStatement;
    r.Types = aTypes;
    r.Layouts = std::move(aLayouts);
    r.Header = aHeader;
    r.HeaderLabel = std::move(aHeaderLabel);
    return r;
}

PrintRoutine Choice(PrintRoutine aRow, const char *aSetting, QStringList aAlternate) {
    aRow.ChoiceSetting = QLatin1String(aSetting);
    aRow.AlternateLayouts = std::move(aAlternate);
    return aRow;
}

std::vector<PrintRoutine> BuildRoutines() {
    using H = HeaderRule;
    const auto L = [](std::initializer_list<const char *> aNames) {
        QStringList list;
        for (const char *name : aNames) list.append(QLatin1String(name));
        return list;
    };
    return {
        Row("PrintStatement1C", 1, "C", L({"TFCHpage0", "TFCHPage1", "TFPage2", "TFCh1p3"}), H::FrontPages),
        Row("PrintStatement1A", 1, "A", L({"TFCHpage0", "TF2Page1", "TF2Page2"}), H::FrontPages),
        Row("PrintStatement1B", 1, "B", L({"TFCHpage0", "TFAPage1", "TAPage2", "TRepA1p3Form"}), H::FrontPages),
        Row("PrintStatement1J", 1, "J", L({"TFCHpage0", "TFGPage2", "TJ2Page2", "TFG3Page3"}), H::FrontPages),
        Row("PrintStatement1H", 1, "H", L({"TFHpage0", "TFHPage1", "TFHPage2", "TFH1p3"}), H::None),
        Row("PrintStatement11A", 11, "A", L({"TFF11p1", "TFF11_2"})),
        Row("PrintStatement11B", 11, "B", L({"TFCH11_1", "TFA11_2"})),
        Row("PrintStatement11", 11, "CH", L({"TFCH11_1", "TFCH11_2"})),
        Row("PrintStatement11J", 11, "J", L({"TFJ11_1"}), H::None),
        Row("PrintStatement12", 12, "ABCH", L({"TFCH12_1", "TFCH12_2"}), H::Common, kQHeader),
        Row("PrintStatement13A", 13, "A", L({"TRepF13"}), H::Statement13),
        Row("PrintStatement13B", 13, "B", L({"TRepA13"}), H::Statement13),
        Row("PrintStatement13C", 13, "C", L({"TRepCH13"}), H::Statement13),
        Row("PrintStatement13H", 13, "H", L({"TRepH13"}), H::Statement13),
        Choice(Row("PrintStatement14", 14, "CH", L({"TFCH14"}), H::Common, kQHeader), "CH14", L({"TFEmpty_CH14"})),
        Choice(Row("PrintStatement14AB", 14, "AB", L({"TFCH14"}), H::Common, kQHeader), "CH14", L({"TFEmpty_CH14"})),
        Row("PrintStatement15", 15, "ABCH", L({"TFCH15"}), H::Common, kQHeader),
        Row("PrintStatement16", 16, "ABCH", L({"TFCH16_1", "TFCH16_2"}), H::Common, kQHeader),
        Row("PrintStatement16J", 16, "J", L({"TFJ16"}), H::None),
        Row("PrintStatement18", 18, "ABC", L({"TFCH18_1", "TFCH18_2"}), H::Common, kQHeader),
        Choice(Row("PrintStatement20", 20, "ABCH", L({"TRepCH20p1", "TRepCh20p2"}), H::Common, kQHeader), "CH20",
               L({"TRepCH20Input"})),
        Row("PrintStatement21", 21, "C", L({"TREPCH21"})),
        Row("PrintStatement22", 22, "CH", L({"TRepCh22"})),
        Row("PrintStatement23", 23, "ABC", L({"TRepCH23p1", "TRepCH23p2"}), H::Statement23),
        Row("PrintStatement23", 23, "H", L({"TRepCH23p1"}), H::Statement23),
        Row("PrintStatement25", 25, "ABCH", L({"TRepCH25"})),
        Row("PrintStatement26", 26, "ABCHJ", L({"TRepCH26"})),
        Row("PrintStatement29", 29, "ABCH", L({"TRepCH29"})),
        Row("PrintStatement30", 30, "ABCH", L({"TRepCH30"})),
        Row("PrintStatement31", 31, "ABC", L({"TRepCH31"})),
        Row("PrintStatement32", 32, "ABC", L({"TRepCH32"})),
        Row("PrintStatement33", 33, "ABC", L({"TRepCH33"})),
        Row("PrintStatement34", 34, "ABC", L({"TRepCH34"})),
        Row("PrintStatement35", 35, "CH", L({"TReptCH35"})),
        Row("PrintStatement37J", 37, "J", L({"TRepJ37"}), H::None),
        Row("PrintStatement38", 38, "ABC", L({"TRepCH38"})),
        Row("PrintStatement39", 39, "ABC", L({"TRepCH39"})),
        Row("PrintStatement41", 41, "ABC", L({"TRepCH41"})),
        Row("PrintStatement41H", 41, "H", L({"TRepH41"}), H::None),
        Row("PrintStatement41H2", 41, "H", L({"TRepH412"}), H::None),
        Row("PrintStatement42", 42, "ABC", L({"TRepCH42"}), H::Statement42),
        Row("PrintStatement43", 43, "ABCH", L({"TRepCH43"})),
        Row("PrintStatement44", 44, "ABCH", L({"TRepCH44"})),
        Row("PrintStatement44H2", 44, "H", L({"TRepH44p2"}), H::None),
        Row("PrintStatement46", 46, "H", L({"TRepH46"}), H::None),
        Row("PrintStatement47", 47, "B", L({"TRepCH47"}), H::None, QStringLiteral("QRLabel26")),
        Row("PrintStatement48", 48, "B", L({"TRepA48"}), H::None, QStringLiteral("QRLabel26")),
        Row("PrintStatement50", 50, "ABCH", L({"TRepCH50"})),
        Row("PrintStatement51", 51, "ABCH", L({"TRepCH51"})),
        Row("PrintStatement52", 52, "ABC", L({"TRepCH52"})),
        Row("PrintStatement53", 53, "ABCH", L({"TRepCH53"})),
        Row("PrintStatement54", 54, "H", L({"TFHRep54"}), H::None),
        Row("PrintStatement55", 55, "H", L({"TFHRep55"}), H::None),
        Row("PrintStatement56", 56, "H", L({"TFRepH56"}), H::None, QStringLiteral("Label8")),
        Row("PrintStatement57", 57, "H", L({"TFHRep57"}), H::None),
        Row("PrintStatement58", 58, "H", L({"TFRepH58"}), H::None, QStringLiteral("Label8")),
    };
}

const std::vector<PrintRoutine> &AllRoutines() {
    static const std::vector<PrintRoutine> routines = BuildRoutines();
    return routines;
}

// The page-1 captions of statement 23 for sole establishments and partnerships.
const QString kStatement23Bottom = QStringLiteral("ينقل المبلغ الى البيان ف 1 ص 4/4 ويدون في الخانات المخصصة");
const QString kStatement23Name = QStringLiteral("رأسمالية");
const QString kStatement42TitleC = QStringLiteral("بيان بطرق التقييم المعتمدة في الشركة");

}  // namespace

bool PrintRoutine::ReachedBy(QChar aCompanyType) const {
    return !aCompanyType.isNull() && QLatin1String(Types).contains(aCompanyType);
}

QStringList PrintRoutine::LayoutsFor(const QString &aSettingValue) const {
    if (!ChoiceSetting.isEmpty() && aSettingValue == QLatin1String("T")) return AlternateLayouts;
    return Layouts;
}

std::span<const PrintRoutine> PrintRoutinePlan::Routines() { return AllRoutines(); }

std::vector<const PrintRoutine *> PrintRoutinePlan::RoutinesFor(int aStatement, QChar aCompanyType) {
    std::vector<const PrintRoutine *> found;
    for (const PrintRoutine &r : AllRoutines())
        if (r.Statement == aStatement && r.ReachedBy(aCompanyType)) found.push_back(&r);
    return found;
}

const PrintRoutine *PrintRoutinePlan::Find(const QString &aName, QChar aCompanyType) {
    for (const PrintRoutine &r : AllRoutines())
        if (QLatin1String(r.Name) == aName && r.ReachedBy(aCompanyType)) return &r;
    return nullptr;
}

QStringList PrintRoutinePlan::LayoutClasses() {
    QStringList classes;
    for (const PrintRoutine &r : AllRoutines())
        for (const QString &name : r.Layouts + r.AlternateLayouts)
            if (!classes.contains(name)) classes.append(name);
    return classes;
}

const PrintRoutine *PrintRoutinePlan::RoutineOf(const QString &aClassName) {
    for (const PrintRoutine &r : AllRoutines())
        if (r.Layouts.contains(aClassName) || r.AlternateLayouts.contains(aClassName)) return &r;
    return nullptr;
}

QStringList PrintRoutinePlan::WrittenElements(const QString &aClassName) {
    const PrintRoutine *routine = RoutineOf(aClassName);
    if (!routine) return {};
    QStringList names{routine->HeaderLabel};
    const auto add = [&names](std::initializer_list<const char *> aNames) {
        for (const char *name : aNames)
            if (!names.contains(QLatin1String(name))) names.append(QLatin1String(name));
    };
    for (const PrintRoutine &r : AllRoutines()) {
        const int position = r.Layouts.indexOf(aClassName);
        if (position < 0) continue;
        if (r.Header == HeaderRule::FrontPages && position == 0) add({"QRType"});
        if (r.Header == HeaderRule::Statement23) add(position == 0 ? std::initializer_list<const char *>{"QRName", "QRBottom", "QRBottom1", "QRBottom2"}
                                                                   : std::initializer_list<const char *>{"QRName"});
        if (r.Header == HeaderRule::Statement42) add({"QRTitle"});
    }
    return names;
}

namespace StatementHeader {

QChar FamilyLetter(QChar aCompanyType) {
    switch (aCompanyType.unicode()) {
    case u'A': return QChar(u'ف');
    case u'B': return QChar(u'أ');
    case u'C': return QChar(u'ش');
    case u'J': return QChar(u'ج');
    case u'H': return QChar(u'ھ');
    default: return QChar();
    }
}

QString Common(QChar aCompanyType, int aStatement, bool aAmended) {
    QString text = QString(FamilyLetter(aCompanyType)) + QLatin1Char(' ') + QString::number(aStatement);
    if (aAmended) text += kAmendedMark;
    return text;
}

QString Statement13(const QString &aDesignCaption, bool aAmended) {
    return aAmended ? aDesignCaption + QLatin1Char(' ') + kAmendedMark : aDesignCaption;
}

FrontPage FrontPageOf(QChar aCompanyType, bool aAmended) {
    const QString amend = aAmended ? QStringLiteral("تعديل ") : QString();
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignVCenter;
    switch (aCompanyType.unicode()) {
    case u'C':
        return {true, amend + QStringLiteral("تصريح ضريبة الدخل لشركات الأموال"), centred, QStringLiteral("إسم الشركة")};
    case u'A':
        // The title opens a parenthesis that a label of the cover closes.
        return {true, amend + QStringLiteral("تصريح ضريبة الدخل للمؤسسات الفردية (الربح الحقيقي"),
                Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("إســم المؤسسة/ المكلف")};
    case u'B':
        return {true, amend + QStringLiteral("تصريح ضريبة الدخل لشركات الأشخاص"), centred, QStringLiteral("إسم الشركة")};
    case u'J':
        return {true, amend + QStringLiteral("تصريح المؤسسات المستثناة من ضريبة الدخل من غير الشركات"), Qt::Alignment(),
                QStringLiteral("إسم المؤسسة")};
    default: return {};
    }
}

}  // namespace StatementHeader

void WriteRoutineHeaders(const PrintRoutine &aRoutine, const std::vector<PrintLayout *> &aLayouts, QChar aCompanyType,
                         bool aAmended) {
    if (aLayouts.empty()) return;
    const QString common = StatementHeader::Common(aCompanyType, aRoutine.Statement, aAmended);
    switch (aRoutine.Header) {
    case HeaderRule::None: return;
    case HeaderRule::Common:
        for (PrintLayout *layout : aLayouts) layout->header().setCaption(common);
        return;
    case HeaderRule::Statement13:
        for (PrintLayout *layout : aLayouts)
            layout->header().setCaption(StatementHeader::Statement13(layout->designCaption(), aAmended));
        return;
    case HeaderRule::FrontPages: {
        const StatementHeader::FrontPage front = StatementHeader::FrontPageOf(aCompanyType, aAmended);
        if (!front.Sets) return;
        PrintLayout &cover = *aLayouts.front();
        report::ReportElement &title = cover.element(QStringLiteral("QRHeader"));
        title.setCaption(front.Title);
        if (front.Alignment.toInt() != 0) title.align(front.Alignment);
        cover.element(QStringLiteral("QRType")).setCaption(front.QRType);
        return;
    }
    case HeaderRule::Statement23: {
        PrintLayout &page1 = *aLayouts.front();
        page1.header().setCaption(common);
        page1.element(QStringLiteral("QRName")).setCaption(kStatement23Name);
        if (aCompanyType == QLatin1Char('A') || aCompanyType == QLatin1Char('B')) {
            page1.element(QStringLiteral("QRBottom")).setCaption(kStatement23Bottom);
            page1.element(QStringLiteral("QRBottom1")).setCaption(QStringLiteral("*"));
            page1.element(QStringLiteral("QRBottom2")).setCaption(QStringLiteral("*"));
        }
        if (aLayouts.size() > 1) {
            PrintLayout &page2 = *aLayouts[1];
            page2.header().setCaption(common);
            page2.element(QStringLiteral("QRName")).setCaption(kStatement23Name);
        }
        return;
    }
    case HeaderRule::Statement42:
        for (PrintLayout *layout : aLayouts) layout->header().setCaption(common);
        if (aCompanyType == QLatin1Char('C')) aLayouts.front()->element(QStringLiteral("QRTitle")).setCaption(kStatement42TitleC);
        return;
    }
}

}  // namespace zel
