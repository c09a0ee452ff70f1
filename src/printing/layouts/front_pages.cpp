#include "printing/layouts/front_pages.h"

#include "printing/print_page_template.h"
#include "printing/print_selection.h"

namespace zel {

namespace {

constexpr qreal kHeaderMm = 30;

report::ReportElement &Caption(report::ReportBuilder &b, const QString &aName, const QRectF &aRect, const QString &aText,
                               qreal aPt = 8, bool aBold = false) {
    return b.text(aName, aRect, aText).font(aPt, aBold).onPrint([](report::ReportElement &, const QString &aCaption) {
        return aCaption;
    });
}

// The head of page 1 and page 2: the ministry block, the family label, the title, the code box and
// the page label, each label printing what its function gives for the run's amended flag.
struct FrontHeader {
    QStringList familyLabel;
    QString titleName, codeName, pageName;
    std::function<QString(bool)> title, code, page;
};

void DeclareFrontHeader(PrintLayout &aLayout, report::ReportBuilder &b, const FrontHeader &h) {
    const qreal width = b.widthMm();
    aLayout.setHeaderName(h.codeName);
    b.band(report::BandKind::Title, kHeaderMm);
    const QStringList ministry = MinistryBlockLines();
    for (int i = 0; i < ministry.size(); ++i)
        b.text(QStringLiteral("Ministry%1").arg(i + 1), QRectF(width - 60, i * 4.5, 60, 4.5), ministry[i]).font(9, true);
    for (int i = 0; i < h.familyLabel.size(); ++i)
        b.text(QStringLiteral("FamilyLabel%1").arg(i + 1), QRectF(width / 2 - 35, 4 + i * 5, 70, 5), h.familyLabel[i])
            .font(11, true)
            .align(Qt::AlignCenter);
    PrintContext &context = aLayout.context();
    const auto label = [&](const QString &aName, const QRectF &aRect, const std::function<QString(bool)> &aText, qreal aPt, bool aBold) {
        aLayout.plainLabel(b, aName, aRect, aText(false), [&context, aText](const QString &) { return aText(context.amended); })
            .font(aPt, aBold)
            .align(Qt::AlignCenter);
    };
    label(h.titleName, QRectF(35, 17, width - 70, 8), h.title, 13, true);
    b.shape(QStringLiteral("HeaderBox"), report::ShapeKind::Frame, QRectF(0, 1, 30, 11)).pen(QPen(Qt::black, 0.5));
    label(h.codeName, QRectF(1, 2, 28, 9), h.code, 14, true);
    label(h.pageName, QRectF(0, 13, 30, 5), h.page, 9, false);
}

void DeclareFooter(PrintLayout &aLayout, report::ReportBuilder &b) {
    b.band(report::BandKind::PageFooter, 6);
    aLayout.plainLabel(b, QStringLiteral("RegistNum"), QRectF(0, 1, b.widthMm(), 5), &RegistNumPrint).font(8).align(Qt::AlignCenter);
}

QString Entity(StatementFamily aFamily) {
    return aFamily == StatementFamily::CH || aFamily == StatementFamily::H ? QStringLiteral("الشركة") : QStringLiteral("المؤسسة");
}

// ---- the cover ----

// The taxpayer block of both covers; aHolding gives the holding cover's captions.
FormBlock CoverBlock(bool aHolding) {
    const auto cap = [](const char *aName, const QString &aText) { return FormField{aText, QString(), FormValue::None, 0, {}, QString::fromLatin1(aName)}; };
    const auto val = [](const char *aName, FormValue aKind, qreal aWidth = 0) {
        return FormField{QString(), QString::fromLatin1(aName), aKind, aWidth};
    };
    FormBlock block;
    block.rows.append({cap("QRType", aHolding ? QStringLiteral("إسم الشركة") : QString()), val("CompName", FormValue::Text)});
    block.rows.append({cap("QRLabel5", QStringLiteral("الشهرة التجارية")), val("DBRef", FormValue::Text)});
    block.rows.append({cap("QRLabel81", QStringLiteral("رقم التسجيل")), cap("QRLabel20", QStringLiteral("(لدى وزارة المالية)")),
                       val("DBRegist", FormValue::Boxes, 54)});
    block.rows.append({cap("QRLabel15", aHolding ? QStringLiteral("سنة الاعمال:") : QStringLiteral("سنة الاعمال")),
                       val("QRvLabel3", FormValue::Text, 20)});
    block.rows.append({cap("QRLabel82", QStringLiteral("السنة المالية")), cap("QRLabel6", QStringLiteral("من")),
                       val("QRvLabel1", FormValue::Text, 32), cap("QRLabel13", aHolding ? QStringLiteral("إلى") : QStringLiteral("الى")),
                       val("QRvLabel2", FormValue::Text, 32)});
    const auto dayMonthYear = [](const char *aName, const char *aUnder) {
        return FormField{QStringLiteral("اليوم الشهر السنة"), QString(), FormValue::None, 0, {}, QString::fromLatin1(aName),
                         QString::fromLatin1(aUnder)};
    };
    block.rows.append({dayMonthYear("QRLabel9", "QRvLabel1"), dayMonthYear("QRLabel10", "QRvLabel2")});
    block.rows.append({cap("QRLabel1", QStringLiteral("الوحدة المالية")), val("DBMalieh", FormValue::Text)});
    block.rows.append({cap("QRLabel24", QStringLiteral("منطقة التكليف")), val("DBRegMalieh", FormValue::Text)});
    return block;
}

const FormStyle kCoverStyle{9, 12, 3};

void DeclareCover(PrintLayout &aLayout, report::ReportBuilder &b, bool aHolding) {
    b.page(report::PaperSize::A4, report::Orientation::Portrait);
    const qreal width = b.widthMm();
    b.band(report::BandKind::Title, 250);
    const QStringList ministry = MinistryBlockLines();
    for (int i = 0; i < ministry.size(); ++i)
        b.text(QStringLiteral("Ministry%1").arg(i + 1), QRectF(width - 70, i * 5.5, 70, 5.5), ministry[i]).font(11, true);
    Caption(b, QStringLiteral("QRHeader"), QRectF(15, 40, width - 30, 10),
            aHolding ? QStringLiteral("تصريح ضريبة الدخل للشركات القابضة (ھولدنغ)") : QStringLiteral("تصريح ضريبة الدخل"), 16, true)
        .align(Qt::AlignCenter);
    if (!aHolding) {
        Caption(b, QStringLiteral("QRAttach"), QRectF(8, 40, 7, 10), QStringLiteral("("), 16, true).align(Qt::AlignCenter);
        Caption(b, QStringLiteral("QRLabel3"), QRectF(width - 15, 40, 10, 10), QStringLiteral("(*)"), 12, true);
        Caption(b, QStringLiteral("QRLabel8"), QRectF(10, 51, width - 20, 7),
                QStringLiteral("(بإستثناء المصارف والمؤسسات المالية وشركات التأمين والشركات القابضة-هولدنغ)"), 11)
            .align(Qt::AlignCenter);
    }
    const qreal bottom = DeclareFormBlock(b, CoverBlock(aHolding), QStringLiteral("Taxpayer"), 70, 10, width - 20, kCoverStyle);
    if (!aHolding) {
        Caption(b, QStringLiteral("QRLabel7"), QRectF(width - 18, bottom + 10, 8, 6), QStringLiteral("(*)"), 10, true);
        Caption(b, QStringLiteral("QRLabel4"), QRectF(10, bottom + 10, width - 30, 24), QString(), 10).wrap().direction(Qt::RightToLeft);
    }
    DeclareFooter(aLayout, b);

    b.definition().beforePrint = [&aLayout, aHolding] {
        const PrintContext &c = aLayout.context();
        const CompanyDefinition &d = c.definition;
        const QChar type = c.companyType;
        const bool j = !aHolding && type == QLatin1Char('J');
        aLayout.element(QStringLiteral("CompName")).setCaption(d.CompName);
        aLayout.element(QStringLiteral("DBRegist")).setCaption(d.DBRegist);
        aLayout.element(QStringLiteral("DBMalieh")).setCaption(d.DBMalieh.text);
        aLayout.element(QStringLiteral("DBRegMalieh")).setCaption(d.DBRegMalieh);
        aLayout.element(QStringLiteral("DBRef")).setCaption(j ? QString() : d.DBRef);
        aLayout.element(QStringLiteral("DBRefLine")).setVisible(!j);
        aLayout.element(QStringLiteral("QRvLabel1")).setCaption(c.run().PrintFromDate);
        aLayout.element(QStringLiteral("QRvLabel2")).setCaption(c.run().PrintToDate);
        aLayout.element(QStringLiteral("QRvLabel3")).setCaption(c.run().PrintYear);
        // The name box fills what its caption (written by the print routine) leaves of the row.
        report::ReportElement &type_ = aLayout.element(QStringLiteral("QRType"));
        report::ReportElement &name = aLayout.element(QStringLiteral("CompName"));
        const qreal captionWidth = FormCaptionWidthMm(type_.caption(), kCoverStyle);
        const QRectF typeRect = type_.rect();
        const qreal right = typeRect.right();
        type_.setRect(QRectF(right - captionWidth, typeRect.top(), captionWidth, typeRect.height()));
        const qreal left = aLayout.element(QStringLiteral("TaxpayerFrame")).rect().left() + 1;
        const QRectF nameRect(left, name.rect().top(), std::max<qreal>(10, right - captionWidth - kCoverStyle.gapMm - left), name.rect().height());
        name.setRect(nameRect);
        aLayout.element(QStringLiteral("CompNameLine")).setRect(QRectF(nameRect.left(), nameRect.bottom() - 0.2, nameRect.width(), 0));
        if (aHolding) return;
        aLayout.element(QStringLiteral("QRAttach")).setCaption(type == QLatin1Char('A') ? QStringLiteral("(") : QString());
        aLayout.element(QStringLiteral("QRLabel8"))
            .setCaption(type == QLatin1Char('C') ? QStringLiteral("(بإستثناء المصارف والمؤسسات المالية وشركات التأمين والشركات القابضة-هولدنغ)")
                                                 : QString());
        for (const char *mark : {"QRLabel3", "QRLabel7"})
            aLayout.element(QString::fromLatin1(mark)).setCaption(j ? QStringLiteral("(*)") : QString());
        aLayout.element(QStringLiteral("QRLabel5")).setCaption(j ? QString() : QStringLiteral("الشهرة التجارية"));
        aLayout.element(QStringLiteral("QRLabel4")).setCaption(CoverFootNote(type, c.amended));
    };
}

}  // namespace

QString CoverFootNote(QChar aCompanyType, bool aAmended) {
    if (aCompanyType == QLatin1Char('J'))
        return QStringLiteral("هذا النموذج مخصص للمؤسسات التي تتمتع باعفاءات أو استثناءات خاصة بموجب قوانين خاصة غير قانون ضريبة الدخل أما في حال "
                              "تعاطي المؤسسة أحد النشاطات الخاضعة لضريبة الباب الاول، يتوجب عندئذٍ تقديم التصاريح وفقاً للنماذج المعتمدة للمكلفين الخاضعين");
    if (aCompanyType == QLatin1Char('C') && aAmended)
        return QStringLiteral("يعتبر تعديل التصريح بمثابةالتصريح النهائي ويحل محل التصريح السابق، لذا يجب تعبئة جميع النماذج والخانات دون إستثناء");
    return {};
}

void TFCHpage0::declare(report::ReportBuilder &b) { DeclareCover(*this, b, false); }
void TFHpage0::declare(report::ReportBuilder &b) { DeclareCover(*this, b, true); }

// ---- page 1 ----

void FrontPage1::declare(report::ReportBuilder &b) {
    b.page(report::PaperSize::A4, report::Orientation::Portrait);
    const Page1Family family = m_family;
    FrontHeader h;
    switch (family) {
    case Page1Family::CH: h.familyLabel = {QStringLiteral("شركات أموال")}; break;
    case Page1Family::H: h.familyLabel = {QStringLiteral("شركات الهولدينغ")}; break;
    case Page1Family::A: h.familyLabel = {QStringLiteral("شركات الأشخاص")}; break;
    case Page1Family::F: h.familyLabel = {QStringLiteral("مؤسسات فردية"), QStringLiteral("(الربح الحقيقي)")}; break;
    case Page1Family::G: break;
    }
    h.titleName = QStringLiteral("QRLabel1");
    h.codeName = QStringLiteral("QRLabel2");
    h.pageName = QStringLiteral("QRLabel3");
    h.title = [family](bool aAmended) { return Page1Title(family, aAmended); };
    h.code = [family](bool aAmended) { return Page1Code(family, aAmended); };
    h.page = [family](bool aAmended) { return Page1PageText(family, aAmended); };
    DeclareFrontHeader(*this, b, h);

    const qreal width = b.widthMm();
    b.band(report::BandKind::Detail, 236);
    const FormStyle style{4.1, 7, 1.5};
    qreal y = 0;
    int n = 0;
    for (const FormBlock &block : Page1Blocks(family)) y = DeclareFormBlock(b, block, QStringLiteral("Block%1").arg(++n), y, 0, width, style) + 0.6;
    QStringList notes;
    if (family == Page1Family::G) {
        notes = {QStringLiteral("(*)  (X)  ضع اشارة       في المربع المناسب")};
    } else {
        const QString who = family == Page1Family::F ? QStringLiteral("المكلف") : QStringLiteral("الشركة");
        if (family == Page1Family::CH || family == Page1Family::H)
            notes = {QStringLiteral("(*) يتم تبليغ الشخص الطبيعي أو المعنوي في محل الإقامة الذي يصرح عنه للادارة الضريبية، لذا يرجى الانتباه الى أحكام "
                                    "المادتين 27 و 28 من قانون الاجراءات الضريبية رقم 44 تاريخ 2008/11/11"),
                     QStringLiteral("(**) اذا كان التصريح هو الأخير فانه لا يعفي الشركة من موجب تقديم تصريح التوقف عن العمل -")};
        else
            notes = {QStringLiteral("يتم تبليغ الشخص الطبيعي أو المعنوي في محل الإقامة الذي يصرح عنه للإدارة الضريبية، لذا يرجى الإنتباه الى أحكام "
                                    "المادتين 27 و 28 من قانون الإجراءات الضريبية رقم 44 تاريخ 2008/11/11"),
                     family == Page1Family::A ? QStringLiteral(".إذا كان التصريح هو الأخير فإنه لا يعفي الشركة من موجب تقديم تصريح التوقف عن العمل ")
                                              : QStringLiteral(".إذا كان التصريح هو الأخير فإنه لا يعفي %1 من موجب تقديم تصريح التوقف عن العمل").arg(who)};
    }
    for (int i = 0; i < notes.size(); ++i) {
        b.text(QStringLiteral("FootNote%1").arg(i + 1), QRectF(0, y, width, 7), notes[i]).font(6.5).wrap().direction(Qt::RightToLeft);
        y += 7;
    }
    DeclareFooter(*this, b);

    // The before-print step writes every value label of the page from the snapshot.
    b.definition().beforePrint = [this, family] {
        const QHash<QString, QString> captions = Page1Captions(family, context().definition);
        for (auto it = captions.cbegin(); it != captions.cend(); ++it)
            if (report::ReportElement *e = report().find(it.key())) e->setCaption(it.value());
        if (report::ReportElement *from = report().find(QStringLiteral("QRvLabel1"))) from->setCaption(context().run().PrintFromDate);
        if (report::ReportElement *to = report().find(QStringLiteral("QRvLabel2"))) to->setCaption(context().run().PrintToDate);
    };
}

// ---- page 2 ----

QList<Page2Row> Page2Rows(StatementFamily aFamily) {
    QList<Page2Row> rows;
    const std::vector<int> statements = StatementCatalogue::Statements(aFamily);
    for (int k = 1; k < int(statements.size()); ++k) {
        if (aFamily == StatementFamily::A && statements[k] > 49 && (rows.isEmpty() || rows.back().statement < 49))
            rows.append({49, -1, QStringLiteral("QRShape_49")});
        const QString square = aFamily == StatementFamily::H ? QStringLiteral("QRShape_%1").arg(10 + k) : QStringLiteral("QRShape_%1").arg(statements[k]);
        rows.append({statements[k], k, square});
    }
    return rows;
}

QString Page2Description(int aStatement, StatementFamily aFamily) {
    using SF = StatementFamily;
    struct Variant {
        int statement;
        SF family;
        const char16_t *text;
    };
    static const Variant variants[] = {
        {13, SF::A, u"بيان الإنتقال من النتيجة المحاسبية الى النتيجة الضريبية"},
        {13, SF::F, u"بيان الإنتقال من النتيجة المحاسبية الى النتيجة الضريبية"},
        {16, SF::J, u"بيان بإيرادات ونفقات الدورة المالية"},
        {18, SF::A, u"بيان النتيجة الإضافي للمؤسسات و الشركات التي تتعاطى الأشغال العامة و الخاصة معاً"},
        {18, SF::F, u"بيان النتيجة الإضافي للمؤسسات والشركات التي تتعاطى الأشغال العامة والخاصة معاً"},
        {20, SF::A, u"بيان الأصول و الإستهلاكات و الإطفاءات الجائز تنزيلها والإستهلاكات المعتمدة من قبل الشركة"},
        {20, SF::F, u"بيان الأصول و الإستهلاكات و الإطفاءات الجائز تنزيلها"},
        {22, SF::H, u"بيان مقارنة بوجهة تخصيص النتائج وبالتغيرات الحاصلة في الرساميل الخاصة"},
        {26, SF::A, u"بيان بالمبالغ المدفوعة لغير المقيمين وفقا لأحكام المواد 41 و 42 و 43"},
        {30, SF::A, u"بيان بالهبات و التبرعات والهدايا"},
        {30, SF::F, u"بيان بالهبات والتبرعات"},
        {38, SF::A, u"بيان بالأعباء المدفوعة كنفقات إدارية، براءات إختراع، حقوق، ماركات مسجلة و نفقات مماثلة أخرى"},
        {38, SF::F, u"بيان بالأعباء المدفوعة كنفقات إدارية، براءات إختراع، حقوق، ماركات مسجلة ونفقات مماثلة أخرى"},
        {42, SF::F, u"بيان بطرق التقييم المعتمدة في المؤسسة"},
        {43, SF::H, u"بيان بالمبالغ المدفوعة بدل خلو، تملك حصص في شركات محدودة المسؤولية أو أسهم في شركات مساهمة"},
        {44, SF::H, u"بيان بالمبالغ المقبوضة بدل خلو، بيان بالتفرغات عن الأسهم أو الحصص"},
        {51, SF::F, u"بيان المشتريات والمصاريف التابعة ورقم الاعمال"},
    };
    for (const Variant &v : variants)
        if (v.statement == aStatement && v.family == aFamily) return QString::fromUtf16(v.text);
    static const QHash<int, QString> descriptions{
        {11, QStringLiteral("الميزانية العمومية")},
        {12, QStringLiteral("حساب النتيجة")},
        {13, QStringLiteral("بيان الانتقال من النتيجة المحاسبية الى النتيجة الضريبية")},
        {14, QStringLiteral("بيان التدفقات النقدية")},
        {15, QStringLiteral("ميزان المراجعة العام")},
        {16, QStringLiteral("بيان النتيجة")},
        {18, QStringLiteral("بيان النتيجة الاضافي للمؤسسات والشركات التي تتعاطى الأشغال العامة و الخاصة معاً")},
        {20, QStringLiteral("بيان الأصول والإستهلاكات والإطفاءات الجائز تنزيلها والإستهلاكات المعتمدة من قبل الشركة")},
        {21, QStringLiteral("بيان بالعجز الجائز تدويره")},
        {22, QStringLiteral("بيان مقارنة بوجهة تخصيص النتائج وبالتغيرات في الرساميل الخاصة")},
        {23, QStringLiteral("بيان التفرغ عن أصول رأسمالية")},
        {25, QStringLiteral("بيان إعادة التخمين/التقييم")},
        {26, QStringLiteral("بيان بالمبالغ المدفوعة لغير المقيمين وفقاً لأحكام المواد 41 و 42 و 43")},
        {29, QStringLiteral("بيان بالمؤونات")},
        {30, QStringLiteral("بيان بالهبات والتبرعات والهدايا")},
        {31, QStringLiteral("بيان مفصل بعقود الأشغال العامة")},
        {32, QStringLiteral("بيان بالإعفاءات الضريبية لغايات تشجيع الإستثمارات")},
        {33, QStringLiteral("بيان بالإعفاءات الضريبية لغايات الإنماء الصناعي")},
        {34, QStringLiteral("بيان بالإعفاءات الضريبية بسبب التوظيف الذاتي")},
        {35, QStringLiteral("بيان توزيع رأس المال")},
        {37, QStringLiteral("لائحة بالمدفوعات الى أصحاب المهن الحرّة")},
        {38, QStringLiteral("بيان بالأعباء المدفوعة كنفقات ادارية، براءات اختراع، حقوق، ماركات مسجلة و نفقات مماثلة أخرى")},
        {39, QStringLiteral("بيان بالفروع")},
        {41, QStringLiteral("بيان بالمشاركات وبإيراداتها")},
        {42, QStringLiteral("بيان بطرق التقييم المعتمدة في الشركة")},
        {43, QStringLiteral("بيان بالمبالغ المدفوعة بدل خلو، شراء مؤسسة، تملك حصص في شركات أشخاص أو محدودة المسؤولية أو أسهم في شركات مساهمة")},
        {44, QStringLiteral("بيان بالمبالغ المقبوضة بدل خلو، بيع مؤسسة، تفرغ عن حصص في شركات أشخاص أو محدودة المسؤولية أو أسهم في شركات مساهمة")},
        {46, QStringLiteral("بيان بالضريبة المتوجبة على رأس المال والإحتياطيات")},
        {47, QStringLiteral("بيان بالحسابات الجارية للشركاء في شركات الأشخاص")},
        {48, QStringLiteral("بيان توزيع أرباح (خسائر) الشركاء في شركات الأشخاص")},
        {49, QStringLiteral("بيان بحصة الشريك من الأرباح (الخسائر)")},
        {50, QStringLiteral("بيان بالأعباء الواجب توزيعها على عدة دورات مالية")},
        {51, QStringLiteral("بيان المشتريات والمصاريف التابعة ورقم الأعمال")},
        {52, QStringLiteral("بيان بأسماء الموردين المحليين وبالزبائن")},
        {53, QStringLiteral("بيان بالمبالغ المدفوعة لخبراء المحاسبة ومفوضي المراقبة والمحامين والمستشارين وخلافهم من أصحاب المهن الحرة")},
        {54, QStringLiteral("بيان ببراءات الإختراع والحقوق المحفوظة التي تمتلكها الشركة والشركات التابعة التي تستعمل هذه الحقوق")},
        {55, QStringLiteral("بيان تفصيلي بالخدمات الإدارية المقدمة للشركات التابعة")},
        {56, QStringLiteral("بيان تفصيلي بالإقتراض من جهات مختلفة")},
        {57, QStringLiteral("بيان تفصيلي بالقروض الممنوحة للشركات التابعة")},
        {58, QStringLiteral("بيان بالحسابات مع المساهمين والشركات الشقيقة أو المترابطة")},
    };
    return descriptions.value(aStatement);
}

QString Page2StatementCode(StatementFamily aFamily, int aStatement, bool aAmended) {
    QString code = QString(StatementCatalogue::FamilyLetter(aFamily)) + QLatin1Char(' ') + QString::number(aStatement);
    if (!aAmended) return code;
    if (aFamily == StatementFamily::CH || aFamily == StatementFamily::H) return code + QStringLiteral(" /ت");
    if (aFamily == StatementFamily::F) return code + QStringLiteral("/ت");
    return code;
}

QString Page2Code(StatementFamily aFamily, bool aAmended) {
    switch (aFamily) {
    case StatementFamily::CH: return Page1Code(Page1Family::CH, aAmended);
    case StatementFamily::A: return Page1Code(Page1Family::A, aAmended);
    case StatementFamily::F: return Page1Code(Page1Family::F, aAmended);
    case StatementFamily::J: return QStringLiteral("ج 2");
    case StatementFamily::H: return Page1Code(Page1Family::H, aAmended);
    }
    return {};
}

QString Page2Title(StatementFamily aFamily, bool aAmended) {
    if (aFamily == StatementFamily::J) return QStringLiteral("تصريح المؤسسات المستثناة من ضريبـــة الدخل من غير الشركات");
    const bool trailingBlank = aFamily == StatementFamily::A || aFamily == StatementFamily::F;
    return Page1Title(trailingBlank ? Page1Family::A : Page1Family::CH, aAmended);
}

QString Page2PageText(StatementFamily aFamily, bool aAmended) {
    if (aFamily == StatementFamily::CH) return aAmended ? QStringLiteral("صفحة 4/2") : QStringLiteral("صفحة 3/2");
    return aFamily == StatementFamily::F ? QStringLiteral("صفحة 2/2") : QStringLiteral("صفحة 3/2");
}

void FrontPage2::declare(report::ReportBuilder &b) {
    using SF = StatementFamily;
    b.page(report::PaperSize::A4, report::Orientation::Portrait);
    const SF family = m_family;
    FrontHeader h;
    switch (family) {
    case SF::CH: h.familyLabel = {QStringLiteral("شركات أموال")}; break;
    case SF::A: h.familyLabel = {QStringLiteral("شركات الأشخاص")}; break;
    case SF::H: h.familyLabel = {QStringLiteral("شركات الهولدينغ")}; break;
    case SF::F: h.familyLabel = {QStringLiteral("مؤسسات فردية"), QStringLiteral("(الربح الحقيقي)")}; break;
    case SF::J: break;
    }
    h.titleName = QStringLiteral("QRLabel2");
    h.codeName = family == SF::F ? QStringLiteral("QRLabel21") : QStringLiteral("QRHeader1");
    h.pageName = QStringLiteral("QRHeader2");
    h.title = [family](bool aAmended) { return Page2Title(family, aAmended); };
    h.code = [family](bool aAmended) { return Page2Code(family, aAmended); };
    h.page = [family](bool aAmended) { return Page2PageText(family, aAmended); };
    DeclareFrontHeader(*this, b, h);

    const qreal width = b.widthMm();
    const QList<Page2Row> rows = Page2Rows(family);
    const qreal rowMm = rows.size() > 10 ? 6.6 : 9;
    b.band(report::BandKind::Detail, 240);
    qreal y = 0;
    const bool noSections = family == SF::J;
    b.text(QStringLiteral("ListTitle"), QRectF(0, y, width, 6),
           noSections ? QStringLiteral("لائحة البيانات المطلوبة") : QStringLiteral("لائحة البيانات المالية و المحاسبية و التكميلية"))
        .font(11, true)
        .align(Qt::AlignCenter)
        .direction(Qt::RightToLeft);
    y += 6.5;
    b.text(QStringLiteral("Instruction"), QRectF(0, y, width, 5),
           QStringLiteral("في المربع المناسب مقابل كل بيان جرت تعبئته من قبل %1 X توضع اشارة").arg(Entity(family)))
        .font(8)
        .align(Qt::AlignCenter);
    y += 6;
    const qreal codeLeft = width - 24, squareLeft = 6;
    b.text(QStringLiteral("CodeHeading"), QRectF(codeLeft, y, 24, 6), QStringLiteral("رقم البيان")).font(9, true).align(Qt::AlignCenter);
    b.text(QStringLiteral("DescriptionHeading"), QRectF(20, y, codeLeft - 22, 6), QStringLiteral("الوصف")).font(9, true).align(Qt::AlignCenter);
    b.shape(QStringLiteral("HeadingFrame"), report::ShapeKind::Frame, QRectF(0, y, width, 6));
    y += 6.5;

    QStringList mandatory, supplementary;
    switch (family) {
    case SF::CH:
    case SF::H:
        mandatory = {QStringLiteral("البيانات المالية و المحاسبية"), QStringLiteral("(الزامية)")};
        supplementary = {QStringLiteral("البيانات التكميلية"), QStringLiteral("(الزامية حسب عمليات الشركة)")};
        break;
    case SF::A:
        mandatory = {QStringLiteral("البيانات المالية و المحاسبية"), QStringLiteral("(إلزامية)")};
        supplementary = {QStringLiteral("البيانات التكميلية"), QStringLiteral("(إلزامية حسب عمليات الشركة)")};
        break;
    case SF::F:
        mandatory = {QStringLiteral("(البيانات المالية والمحاسبية الأساسية العامة (الزامية لجميع المؤسسات")};
        supplementary = {QStringLiteral("  البيانات التكميلية"), QStringLiteral("(إلزامية حسب عمليات المؤسسة)")};
        break;
    case SF::J: break;
    }
    const auto section = [&](const QString &aName, const QStringList &aLines) {
        b.text(aName, QRectF(20, y, codeLeft - 22, 5), aLines.join(QLatin1Char(' '))).font(9, true).align(Qt::AlignCenter).direction(Qt::RightToLeft);
        y += 5.5;
    };
    if (!noSections) section(QStringLiteral("SectionMandatory"), mandatory);
    for (const Page2Row &row : rows) {
        // The statements of the accounts come first; the supplementary ones follow their heading.
        if (!noSections && row.statement == 18) section(QStringLiteral("SectionSupplementary"), supplementary);
        const int statement = row.statement;
        plainLabel(b, QStringLiteral("StatementCodeLabel%1").arg(statement), QRectF(codeLeft, y, 24, rowMm),
                   Page2StatementCode(family, statement, false),
                   [this, family, statement](const QString &) { return Page2StatementCode(family, statement, context().amended); })
            .font(9, true)
            .align(Qt::AlignCenter);
        b.text(QStringLiteral("Description%1").arg(statement), QRectF(20, y, codeLeft - 22, rowMm), Page2Description(statement, family))
            .font(8)
            .wrap()
            .direction(Qt::RightToLeft);
        b.shape(row.square, report::ShapeKind::Rectangle, QRectF(squareLeft, y + (rowMm - 4.5) / 2, 4.5, 4.5));
        b.shape(QStringLiteral("RowLine%1").arg(statement), report::ShapeKind::HorizontalLine, QRectF(0, y + rowMm, width, 0))
            .pen(QPen(Qt::black, 0.1));
        y += rowMm;
    }
    DeclareFooter(*this, b);

    // A square is black when its item of the family's ordinary list is ticked, empty otherwise.
    b.definition().beforePrint = [this, family, rows] {
        const PagesToPrintList list = PagesToPrintListOf(family, false);
        const PrintSelection *selection = context().selection;
        for (const Page2Row &row : rows) {
            const bool ticked = selection && row.item > 0 && selection->Checked(list, row.item);
            element(row.square).brush(ticked ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
        }
    };
}

}  // namespace zel
