// Page 1 of the declarations: the family's field table and the before-print step over the snapshot.
#include "printing/layouts/front_pages.h"

#include "reference/currency_items.h"

namespace zel {

namespace {

using F = Page1Family;

// Text of a ticked mark. An unticked one is stored as an empty string, so both states leave an
// entry under the label.
const QString kX = QStringLiteral("X");

// The helpers T, B, M, C and U fill FormField by position: caption, label name, value kind, width.
// Changing the order of that struct's members would silently shift values here, U being the most
// exposed because it reaches its last member through two empty placeholders.
FormField T(const QString &aCaption, const QString &aName, qreal aWidth = 0) { return {aCaption, aName, FormValue::Text, aWidth}; }
// Boxed values share the width 42. The places that build a FormField by hand because their kind
// varies repeat the same number, so a change here has to be made there too.
FormField B(const QString &aCaption, const QString &aName) { return {aCaption, aName, FormValue::Boxes, 42}; }
FormField M(const QString &aCaption, const QString &aName) { return {aCaption, aName, FormValue::Mark}; }
// A caption alone: the empty name ties it to no entry of Page1Captions.
FormField C(const QString &aCaption) { return {aCaption, QString(), FormValue::None}; }
// A caption under the value aUnder of the row above.
FormField U(const QString &aCaption, const QString &aUnder) { return {aCaption, QString(), FormValue::None, 0, {}, {}, aUnder}; }

// Linear search in a short literal list; the blocks and the captions use it to limit a part to
// certain families. Where both sides test the same part, their lists have to stay equal, or a
// field is laid out without its text.
bool In(F aFamily, std::initializer_list<F> aFamilies) { return std::find(aFamilies.begin(), aFamilies.end(), aFamily) != aFamilies.end(); }

// The legal entity the captions speak of.
QString Entity(F aFamily) {
    // Returns the noun with its two-letter article. The activity block relies on that when it cuts
    // the article off with mid(2), so a noun without the article would lose its first two real
    // letters.
    return aFamily == F::F || aFamily == F::G ? QStringLiteral("المؤسسة") : QStringLiteral("الشركة");
}

// The label's spelling depends on the family, and QHash keys are case-sensitive: "progfournis",
// "Progsup" and "ProgSup" are three different keys. Page1Blocks names the field and Page1Captions
// stores the text through this one function, which keeps the two in step.
QString SupplierLabel(F aFamily) {
    if (aFamily == F::A) return QStringLiteral("progfournis");
    if (aFamily == F::G) return QStringLiteral("Progsup");
    return QStringLiteral("ProgSup");
}
// As with the supplier label, the layout and the captions both take the names of the two marks
// from these functions, since A uses names of its own.
QString AutomatedMark(F aFamily) { return aFamily == F::A ? QStringLiteral("ProfAtom") : QStringLiteral("isAutomated"); }
QString ManualMark(F aFamily) { return aFamily == F::A ? QStringLiteral("ProgNonAuto") : QStringLiteral("isManual"); }

// One address block: the head office or the chosen domicile.
FormBlock AddressBlock(F aFamily, bool aSecond) {
    // CH and H print the parcel number and the section as two fields; the other families have one
    // wider field under a combined caption. Page1Captions stores Kissem1 and kissem2 for every
    // family, and where no field bears those names the texts simply have no place in these blocks.
    const bool sections = In(aFamily, {F::CH, F::H});
    // Chooses the label for the block being built: the first name for the head office, the second
    // for the domicile. The pairs follow no common pattern (DBCaza and DBCasa1, DBPhone1 and
    // DBScndTel1), so the second cannot be derived from the first, and each must match a key of
    // Page1Captions exactly, case included.
    const auto n = [aSecond](const char *aFirst, const char *aOther) { return QString::fromLatin1(aSecond ? aOther : aFirst); };
    FormBlock block;
    block.heading = aSecond ? (aFamily == F::A ? QStringLiteral("*محل الإقامة المختار للتبليغ") : QStringLiteral("*محل الاقامة المختار للتبليغ"))
                            : QStringLiteral("عنوان المركز الرئيسي");
    block.rows.append({T(QStringLiteral("محافظة"), n("DBMouhafaza", "DBMouhafaza1")), T(QStringLiteral("قضاء"), n("DBCaza", "DBCasa1")),
                       T(QStringLiteral("منطقة - بلدة"), n("DBRegion", "DBReg1"))});
    block.rows.append({T(QStringLiteral("الحي"), n("DBRue", "DBRue1")), T(QStringLiteral("الشارع"), n("DBRuette", "DBRuette1"))});
    QList<FormField> land{T(QStringLiteral("المنطقة العقارية"), n("MINTAKAIKARIYA", "MINTAKAIKARIYA2"))};
    if (sections) {
        land.append(T(QStringLiteral("رقم العقار/القسم"), n("IKARNUMBER", "IKARNUMBER2"), 22));
        land.append(T(QStringLiteral("/"), n("Kissem1", "kissem2"), 14));
    } else {
        land.append(T(aFamily == F::A ? QStringLiteral("رقم العقار /القسم") : QStringLiteral("رقم العقار/القسم"),
                      n("IKARNUMBER", "IKARNUMBER2"), 30));
    }
    block.rows.append(land);
    block.rows.append({T(QStringLiteral("المبنى"), n("DBBatiment", "DBBat1")), T(QStringLiteral("الطابق"), n("DBEtage", "DBEtage1"), 24),
                       T(QStringLiteral("هاتف"), n("DBPhone1", "DBScndTel1"), 20), T(QStringLiteral("هاتف"), n("DBPhone2", "DBScndTel2"), 20),
                       T(QStringLiteral("فاكس"), n("DBFax", "DBScndFax"), 20)});
    QList<FormField> post;
    // Two shapes of the same row. The domicile block, and either block of A and G, put the post
    // box caption in a field of its own followed by a number field; the head office of CH, H and F
    // carries the caption on the number field itself. The label name is the same in both shapes.
    if (aSecond || aFamily == F::A || aFamily == F::G) {
        // Kept as a left-to-right line shows it, as the page's other captions: the colon at the left, where the reading ends.
        post.append(C(QStringLiteral(":صندوق البريد")));
        post.append(T(QStringLiteral("رقم"), n("MAINPBOX", "DBScndPBox"), 20));
    } else {
        post.append(T(QStringLiteral(":صندوق البريد"), n("MAINPBOX", "DBScndPBox"), 20));
    }
    post.append(T(QStringLiteral("المنطقة"), n("DBPbox", "DBPReg1"), 35));
    // The domicile block of A has no e-mail field, so its post box row ends with the region. For
    // the other blocks the e-mail closes the row.
    if (!(aSecond && aFamily == F::A)) post.append(T(QStringLiteral("(e-mail) البريد الالكتروني"), n("EMail", "EMail2")));
    block.rows.append(post);
    return block;
}

// A block of one person: the name on a line of its own, so that a long name does not crowd the
// registration boxes and numbers of the line under it.
FormBlock PersonBlock(const QString &aHeading, QList<QList<FormField>> aRows, const QString &aNote = QString()) {
    // The rows arrive by value and are moved into the block. Callers that pass a named Rows
    // variable keep their own list, and QList's implicit sharing keeps that copy cheap.
    FormBlock block;
    block.heading = aHeading;
    block.note = aNote;
    block.rows = std::move(aRows);
    return block;
}

}  // namespace

// G is tested first because its title does not depend on the amendment: Page1Title(F::G, true) and
// Page1Title(F::G, false) give the same text. For the rest only the amended title varies by
// family, A's ending in a space that is part of the string.
QString Page1Title(Page1Family aFamily, bool aAmended) {
    if (aFamily == F::G) return QStringLiteral("تصريح المؤسسات المستثناة من ضريبة الدخل من غير الشركات");
    if (!aAmended) return QStringLiteral("تصريح ضريبــــة الدخل");
    return aFamily == F::A ? QStringLiteral("تعديل تصريح ضريبــــة الدخل ") : QStringLiteral("تعديل تصريح ضريبــــة الدخل");
}

// The amended code is the plain one with a suffix after a slash, except for G, which has a single
// code and ignores aAmended. The switch has no default, so a family added to the enum without a
// case here would get the empty string returned at the end.
QString Page1Code(Page1Family aFamily, bool aAmended) {
    switch (aFamily) {
    case F::CH: return aAmended ? QStringLiteral("ش1/ت") : QStringLiteral("ش1");
    case F::H: return aAmended ? QStringLiteral("ھ 1/ت") : QStringLiteral("ھ 1");
    case F::A: return aAmended ? QStringLiteral("أ 1/ت") : QStringLiteral("أ 1");
    case F::F: return aAmended ? QStringLiteral("ف 2/ت") : QStringLiteral("ف 2");
    case F::G: return QStringLiteral("ج 2");
    }
    return {};
}

// Only CH looks at aAmended, going from 3/1 to 4/1 when amended. The other families have a fixed
// text: 2/1 for F, 3/1 for H, A and G.
QString Page1PageText(Page1Family aFamily, bool aAmended) {
    if (aFamily == F::CH) return aAmended ? QStringLiteral("صفحة 4/1") : QStringLiteral("صفحة 3/1");
    return aFamily == F::F ? QStringLiteral("صفحة 2/1") : QStringLiteral("صفحة 3/1");
}

// Builds the page as a list of blocks in the order they are appended, so moving an append moves
// the block. The result depends on the family alone; the company's values come separately from
// Page1Captions, joined to the fields by label name. A field renamed here has to be renamed there
// as well.
QList<FormBlock> Page1Blocks(Page1Family aFamily) {
    const bool establishment = aFamily == F::F || aFamily == F::G;
    // A spells several captions with a hamza where the others have a plain alef. The pairs of
    // near-identical strings in this function are therefore distinct texts and not duplicates to
    // merge.
    const QString fullName = aFamily == F::A ? QStringLiteral("الإسم الكامل") : QStringLiteral("الاسم الكامل");
    // F shows the legal representative's registration number as plain text, the other families in
    // boxes. The value goes to the person lambda below, whose default is boxes.
    const FormValue mnTasjil = aFamily == F::F ? FormValue::Text : FormValue::Boxes;
    QList<FormBlock> blocks;

    FormBlock identity;
    identity.rows.append({T(establishment ? QStringLiteral("إســم المؤسسة") : QStringLiteral("إســم الشركة"), QStringLiteral("CompName"))});
    identity.rows.append({C(QStringLiteral("رقم التسجيل")), B(QStringLiteral("(لدى وزارة المالية)"), QStringLiteral("QRvLabel5"))});
    // The two period labels are also the anchors of the next row, which places its day, month and
    // year captions by these names. Page1Captions returns no text for QRvLabel1 and QRvLabel2.
    identity.rows.append({C(QStringLiteral("السنة المالية")), T(QStringLiteral("من"), QStringLiteral("QRvLabel1"), 30),
                          T(QStringLiteral("الى"), QStringLiteral("QRvLabel2"), 30)});
    identity.rows.append({U(QStringLiteral("اليوم الشهر السنة"), QStringLiteral("QRvLabel1")),
                          U(QStringLiteral("اليوم الشهر السنة"), QStringLiteral("QRvLabel2"))});
    // Only F adds the taxpayer's name and personal registration number, as distinct from those of
    // the establishment above.
    if (aFamily == F::F) {
        identity.rows.append({T(QStringLiteral("إسم المكلف"), QStringLiteral("DBMoukallafName"))});
        identity.rows.append({C(QStringLiteral("رقم التسجيل الشخصي")), B(QStringLiteral("(لدى وزارة المالية)"), QStringLiteral("DBTasjilShkhsiy"))});
    }
    blocks.append(identity);

    FormBlock general;
    general.heading = QStringLiteral("معلومات عامة");
    // G lists its legal status as numbered symbols and gives its activity here, in place of the
    // trade name and nationality the other families show.
    if (aFamily == F::G) {
        QList<FormField> symbols{C(QStringLiteral(":*لائحة الرموز"))};
        const QStringList names{QStringLiteral("جمعية خيرية"), QStringLiteral("جمعية تعاونية"), QStringLiteral("جمعية مالكي عقار"),
                                QStringLiteral("جمعية / نادي رياضي"), QStringLiteral("اتحاد"), QStringLiteral("مكتب تمثيل"), QStringLiteral("غير")};
        // The caption number and the label suffix both come from 11 + i: i = 0 gives ".11" with
        // Symbol11, i = 6 gives ".17" with Symbol17. The order of names must match the order of
        // the RdBtn flags in Page1Captions, otherwise the X lands beside the wrong status.
        for (int i = 0; i < names.size(); ++i)
            symbols.append(M(QStringLiteral(".%1 %2").arg(11 + i).arg(names[i]), QStringLiteral("Symbol%1").arg(11 + i)));
        general.rows.append(symbols);
        general.rows.append({T(QStringLiteral(": نشاط المؤسسة"), QStringLiteral("Nashat"))});
    } else {
        general.rows.append({T(QStringLiteral("الشهرة التجارية"), QStringLiteral("DBRef")), T(QStringLiteral("الجنسية"), QStringLiteral("DBNation"), 40)});
        if (aFamily == F::CH)
            general.rows.append({C(QStringLiteral("الشكل القانوني")), T(QStringLiteral("الرمز"), QStringLiteral("CmbRamez"), 15),
                                 T(QStringLiteral("الشكل"), QStringLiteral("CmbChakl"))});
    }
    blocks.append(general);
    blocks.append(AddressBlock(aFamily, false));
    blocks.append(AddressBlock(aFamily, true));

    using Rows = QList<QList<FormField>>;
    // Produces two rows for a person: the full name alone, then registration number, telephone and
    // fax. An empty fax label drops the fax field. The registration keeps the width 42 whichever
    // kind is passed.
    const auto person = [&](const QString &aName, const QString &aRegist, const QString &aTel, const QString &aFax, FormValue aRegistKind = FormValue::Boxes) {
        QList<FormField> numbers{FormField{QStringLiteral("رقم التسجيل"), aRegist, aRegistKind, 42}};
        numbers.append(T(QStringLiteral("هاتف"), aTel, 20));
        if (!aFax.isEmpty()) numbers.append(T(QStringLiteral("فاكس"), aFax, 20));
        return Rows{{T(fullName, aName)}, numbers};
    };
    const Rows preparer = person(QStringLiteral("TahdirName"), QStringLiteral("Tahdirref"), QStringLiteral("TahdirTel"), QStringLiteral("TahdirFax"));
    const Rows mail = person(QStringLiteral("BARIDBNAME"), QStringLiteral("BARIDBREF"), QStringLiteral("BARIDTEL"), QStringLiteral("BARIDFAX"));
    Rows representative = person(QStringLiteral("DBMnName"), QStringLiteral("DbMnTasjil"), QStringLiteral("DBMandoubTel"), QStringLiteral("DBMnFax"), mnTasjil);
    // The representative's capacity goes in front of the name, in the first row. This is why
    // representative is not const, unlike the other person rows.
    representative.front().prepend(T(QStringLiteral("الصفة"), QStringLiteral("DBMnRef")));
    // The auditor's rows are put together by hand since they have no fax and, for CH and H only, a
    // syndicate number between the registration and the telephone.
    QList<FormField> auditorNumbers{B(QStringLiteral("رقم التسجيل"), QStringLiteral("MOURAKIBTASJIL"))};
    if (!establishment && aFamily != F::A) auditorNumbers.append(T(QStringLiteral("الرقم في النقابة"), QStringLiteral("DBMKRef"), 30));
    auditorNumbers.append(T(QStringLiteral("هاتف"), QStringLiteral("DBmourakibTel"), 20));
    const Rows auditor{{T(fullName, QStringLiteral("DBMourakebName"))}, auditorNumbers};

    // The families differ in which persons appear and in what order. G and F have no chairman
    // block, and F has no mail recipient either; the final branch serves CH, H and A. The rows
    // prepared above are shared, so a change to one of them reaches each family that appends it.
    if (aFamily == F::G) {
        blocks.append(PersonBlock(QStringLiteral("الشخص الذي ساهم بتحضير التصريح"), preparer));
        blocks.append(PersonBlock(QStringLiteral("خبير المحاسبة"), auditor, QStringLiteral("(في حال وجوده أو اقتضاء تعيينه)")));
        blocks.append(PersonBlock(QStringLiteral("الشخص المكلف بتبليغ البريد"), mail));
        blocks.append(PersonBlock(QStringLiteral("ممثل المؤسسة القانوني"), representative));
    } else if (aFamily == F::F) {
        blocks.append(PersonBlock(QStringLiteral("ممثل المؤسسة القانوني"), representative));
        blocks.append(PersonBlock(QStringLiteral("خبير المحاسبة المجاز"), auditor));
        blocks.append(PersonBlock(QStringLiteral(":الشخص الذي ساهم بتحضير التصريح"), preparer));
    } else {
        blocks.append(PersonBlock(QStringLiteral("الشخص المكلف بتبليغ البريد"), mail));
        // F and G were handled by the earlier branches, so the last alternative can only be CH.
        const QString chairman = aFamily == F::H   ? QStringLiteral("رئيس مجلس الإدارة")
                                 : aFamily == F::A ? QStringLiteral("الشريك المفوض بالتوقيع عن الشركة")
                                                   : QStringLiteral("رئيس مجلس الإدارة/أو المدير العام");
        blocks.append(PersonBlock(chairman, person(QStringLiteral("DBRepName"), QStringLiteral("REPREF"), QStringLiteral("DBRepTel"), QStringLiteral("DBRepFax"))));
        blocks.append(PersonBlock(QStringLiteral("ممثل الشركة القانوني"), representative));
        // A has one accountant, with a note that he is named only where required. CH and H have a
        // principal auditor and an additional one, the second with its own labels (DBMour1Name,
        // MOURAKIBTASJIL1 and so on).
        if (aFamily == F::A) {
            blocks.append(PersonBlock(QStringLiteral("خبير المحاسبة المجاز"), auditor, QStringLiteral("(في حال اقتضاء تعيينه)")));
        } else {
            blocks.append(PersonBlock(QStringLiteral("مفوض المراقب الاساسي"), auditor));
            blocks.append(PersonBlock(QStringLiteral("مفوض المراقب الاضافي"),
                                      Rows{{T(fullName, QStringLiteral("DBMour1Name"))},
                                           {B(QStringLiteral("رقم التسجيل"), QStringLiteral("MOURAKIBTASJIL1")),
                                            T(QStringLiteral("الرقم في النقابة"), QStringLiteral("DBMour1Ref"), 30),
                                            T(QStringLiteral("هاتف"), QStringLiteral("DBMour1Tel"), 20)}}));
        }
        blocks.append(PersonBlock(QStringLiteral("الشخص الذي ساهم بتحضير التصريح"), preparer));
    }

    // H and G have no activity block, although Page1Captions stores the activity texts for them
    // too.
    if (In(aFamily, {F::CH, F::A, F::F})) {
        FormBlock activity;
        activity.heading = QStringLiteral(": ما هو نشاط %1 الأساسي").arg(Entity(aFamily));
        activity.rows.append({T(QString(), QStringLiteral("MAINACTIVITY"))});
        // mid(2) removes the article because the caption already ends in the preposition joined to
        // it: "الشركة" becomes "شركة", and the caption then reads "للشركة". Without the cut the
        // article would appear twice.
        activity.rows.append({C(QStringLiteral("عدد أهم ثلاثة نشاطات لل%1 مع النسبة المئوية").arg(Entity(aFamily).mid(2)))});
        // Each pass adds one row: for i = 2 the caption is "2", the activity label DBMainAct2 and
        // the percentage label ActPerc2, followed by a bare percent sign.
        for (int i = 1; i <= 3; ++i)
            activity.rows.append({T(QString::number(i), QStringLiteral("DBMainAct%1").arg(i)),
                                  T(QStringLiteral("النسبة"), QStringLiteral("ActPerc%1").arg(i), 15), C(QStringLiteral("%"))});
        blocks.append(activity);
    }

    FormBlock accounting;
    accounting.heading = QStringLiteral("نظام المحاسبة");
    const QString prog = aFamily == F::A ? QStringLiteral("إسم البرنامج") : QStringLiteral("اسم البرنامج");
    const QString sup = aFamily == F::A ? QStringLiteral("إسم مورد البرنامج") : QStringLiteral("اسم مورد البرنامج");
    // The mark names and the supplier name come from the family helpers, not from literals, so
    // that they equal the keys Page1Captions uses.
    accounting.rows.append({M(QStringLiteral("يدوي"), ManualMark(aFamily)), M(QStringLiteral("ممكنن"), AutomatedMark(aFamily)),
                            T(prog, QStringLiteral("ProgName")), T(sup, SupplierLabel(aFamily))});
    accounting.rows.append({C(QStringLiteral("رقم التسجيل")),
                            FormField{QStringLiteral("(لدى وزارة المالية)"), QStringLiteral("ProgTasjilNbr"),
                                      aFamily == F::G ? FormValue::Text : FormValue::Boxes, 42}});
    blocks.append(accounting);

    // Only F asks about an investment contract. The owner's fields are laid out whatever the
    // answer; Page1Captions leaves their texts empty when there is no contract.
    if (aFamily == F::F) {
        FormBlock invest;
        invest.heading = QStringLiteral("هل يوجد عقد إستثمار ؟");
        invest.rows.append({M(QStringLiteral("نعم"), QStringLiteral("InvestYes")), M(QStringLiteral("لا"), QStringLiteral("InvestNo"))});
        invest.rows.append({C(QStringLiteral("في حال نعم أذكر")), T(QStringLiteral("إسم مالك المؤسسة"), QStringLiteral("OwnerName")),
                            B(QStringLiteral("رقم التسجيل"), QStringLiteral("OwnerRegist")), T(QStringLiteral("هاتف"), QStringLiteral("OwnerTel"), 20)});
        blocks.append(invest);
    }

    // G has no questions at all. H gets the ones on traded shares and the last declaration, A and
    // F those on exemptions, sale method and last declaration, and CH the whole set. The
    // conditions inside mirror those around the marks in Page1Captions.
    if (aFamily != F::G) {
        FormBlock questions;
        if (In(aFamily, {F::CH, F::H}))
            questions.rows.append({C(QStringLiteral("هل أسهم الشركة متداولة في السوق المالية ؟")), M(QStringLiteral("نعم"), QStringLiteral("SHAREYES")),
                                   M(QStringLiteral("لا"), QStringLiteral("SHARENO"))});
        if (In(aFamily, {F::CH, F::A, F::F})) {
            const QString exempt = aFamily == F::CH ? QStringLiteral("هل تستفيد الشركة من اعفاءات ضريبية ؟")
                                   : aFamily == F::A ? QStringLiteral("هل تستفيد الشركة من إعفاءات ضريبية ؟")
                                                     : QStringLiteral("هل تستفيد المؤسسة من إعفاءات ضريبية ؟");
            questions.rows.append({C(exempt), M(QStringLiteral("نعم"), QStringLiteral("EXCLUDEYES")), M(QStringLiteral("لا"), QStringLiteral("EXCLUDENO"))});
            questions.rows.append({C(QStringLiteral("طريقة البيع")), M(QStringLiteral("بالجملة"), QStringLiteral("SALEW")),
                                   M(QStringLiteral("بالمفرق"), QStringLiteral("SALER")),
                                   M(aFamily == F::A ? QStringLiteral("بالاثنين معاً") : QStringLiteral("بالاثنين معا"), QStringLiteral("SALEB")),
                                   T(QStringLiteral("نسبة البيع بالجملة"), QStringLiteral("WholePerc"), 14), C(QStringLiteral("%")),
                                   T(QStringLiteral("بالمفرق %"), QStringLiteral("DetPerc"), 14), C(QStringLiteral("%"))});
        }
        const QString last = aFamily == F::A ? QStringLiteral("**هل هذا آخر تصريح للشركة ؟") : QStringLiteral("(**) هل هذا آخر تصريح للشركة ؟");
        questions.rows.append({C(last), M(QStringLiteral("نعم"), QStringLiteral("LASTTASYES")), M(QStringLiteral("لا"), QStringLiteral("LASTTASNO"))});
        questions.rows.append({C(QStringLiteral(": في حال نعم أذكر السبب")),
                               M(aFamily == F::A ? QStringLiteral("إندماج") : QStringLiteral("اندماج"), QStringLiteral("WHYA")),
                               M(QStringLiteral("حل الشركة"), QStringLiteral("WHYB")), M(QStringLiteral("تغيير الشكل القانوني"), QStringLiteral("WHYC")),
                               M(QStringLiteral("غير  حدد"), QStringLiteral("WHYD")), T(QString(), QStringLiteral("DBWhy"))});
        blocks.append(questions);
    }

    // The exchange rate block belongs to H alone; the currency and its counter value are
    // nevertheless copied for each family.
    if (aFamily == F::H) {
        FormBlock rate;
        rate.heading = QStringLiteral("سعر الصرف المعتمد من قبل الشركة في نهاية العام");
        rate.rows.append({T(QStringLiteral("الوحدة الأجنبية"), QStringLiteral("DBCur")), T(QStringLiteral("يعادلها بالليرة اللبنانية"), QStringLiteral("DBCurCV"), 40)});
        blocks.append(rate);
    }
    return blocks;
}

// Returns the text for each label, to be matched with the fields of Page1Blocks. The plain copies
// run for every family, even for labels its page does not have, while the marks are added only for
// the families that show them. A label left out of the hash is therefore different from one stored
// with an empty text.
QHash<QString, QString> Page1Captions(Page1Family aFamily, const CompanyDefinition &d) {
    QHash<QString, QString> c;
    // 1. The copied fields.
    const auto copy = [&c](const char *aLabel, const QString &aText) { c.insert(QString::fromLatin1(aLabel), aText); };
    copy("CompName", d.CompName);
    copy("QRvLabel5", d.DBRegist);
    copy("DBRef", d.DBRef);
    copy("DBNation", d.DBNation);
    // The entries taken from a choice use its text member; the plain string fields are copied
    // directly.
    copy("CmbRamez", d.CmbRamez.text);
    copy("CmbChakl", d.CmbChakl.text);
    copy("DBMouhafaza", d.DBMouhafaza.text);
    copy("DBCaza", d.DBCaza.text);
    copy("DBRegion", d.DBRegion.text);
    copy("DBRue", d.DBRue);
    copy("DBRuette", d.DBRuette);
    copy("MINTAKAIKARIYA", d.MINTAKAIKARIYA.text);
    copy("IKARNUMBER", d.IKARNUMBER);
    // Label and field names do not always agree, here and at EMail, kissem2, ActPerc2 and
    // ActPerc3. The left side must follow Page1Blocks, the right side CompanyDefinition.
    copy("Kissem1", d.IKARKISSIM);
    copy("DBBatiment", d.DBBatiment);
    copy("DBEtage", d.DBEtage);
    copy("DBPhone1", d.DBPhone1);
    copy("DBPhone2", d.DBPhone2);
    copy("DBFax", d.DBFax);
    copy("MAINPBOX", d.MAINPBOX);
    copy("DBPbox", d.DBPbox);
    copy("EMail", d.EMAIL);
    copy("DBMouhafaza1", d.DBMouhafaza1.text);
    copy("DBCasa1", d.DBCasa1.text);
    copy("DBReg1", d.DBReg1.text);
    copy("DBRue1", d.DBRue1);
    copy("DBRuette1", d.DBRuette1);
    copy("MINTAKAIKARIYA2", d.MINTAKAIKARIYA2.text);
    copy("IKARNUMBER2", d.IKARNUMBER2);
    copy("kissem2", d.IkarKissimNbr2);
    copy("DBBat1", d.DBBat1);
    copy("DBEtage1", d.DBEtage1);
    copy("DBScndTel1", d.DBScndTel1);
    copy("DBScndTel2", d.DbScndTel2);
    copy("DBScndFax", d.DBScndFax);
    copy("DBScndPBox", d.DBScndPBox);
    copy("DBPReg1", d.DBPReg1);
    copy("EMail2", d.EMAIL2);
    copy("BARIDBNAME", d.BARIDBNAME);
    copy("BARIDBREF", d.BARIDBREF);
    copy("BARIDTEL", d.BARIDTEL);
    copy("BARIDFAX", d.BARIDFAX);
    copy("DBRepName", d.DBRepName);
    copy("REPREF", d.REPREF);
    copy("DBRepTel", d.DBRepTel);
    copy("DBRepFax", d.DBRepFax);
    copy("DBMnRef", d.DBMnRef);
    copy("DBMnName", d.DBMnName);
    copy("DbMnTasjil", d.DbMnTasjil);
    copy("DBMandoubTel", d.DBMandoubTel);
    copy("DBMnFax", d.DBMnFax);
    copy("DBMourakebName", d.DBMourakebName);
    copy("MOURAKIBTASJIL", d.MOURAKIBTASJIL);
    copy("DBMKRef", d.DBMKRef);
    copy("DBmourakibTel", d.DBmourakibTel);
    copy("DBMour1Name", d.DBMour1Name);
    copy("MOURAKIBTASJIL1", d.MOURAKIBTASJIL1);
    copy("DBMour1Ref", d.DBMour1Ref);
    copy("DBMour1Tel", d.DBMour1Tel);
    copy("TahdirName", d.TahdirName);
    copy("Tahdirref", d.Tahdirref);
    copy("TahdirTel", d.Tahdirtel);
    copy("TahdirFax", d.Tahdirfax);
    copy("MAINACTIVITY", d.MAINACTIVITY);
    copy("DBMainAct1", d.DBMainAct1);
    copy("DBMainAct2", d.DBMainAct2);
    copy("DBMainAct3", d.DBMainAct3);
    copy("ActPerc1", d.ActPerc1);
    copy("ActPerc2", d.ActPer2);
    copy("ActPerc3", d.ActPer3);
    copy("DBMoukallafName", d.DBMoukallafName);
    copy("DBTasjilShkhsiy", d.DBTasjilShkhsiy);
    copy("Nashat", d.Nashat);
    copy("DBCur", CurrencyItemText(d.currency));
    copy("DBCurCV", d.CounterValue);
    // Stores X or an empty string. QHash::insert replaces an existing value, so a label can first
    // be cleared and then set, as the reasons for a last declaration are.
    const auto mark = [&c](const char *aLabel, bool aSet) { c.insert(QString::fromLatin1(aLabel), aSet ? kX : QString()); };

    // 2. Tax exemptions.
    if (In(aFamily, {F::CH, F::A, F::F})) {
        // One flag drives both answers, so exactly one of them is marked. The same holds for the
        // shares and investment questions below.
        mark("EXCLUDEYES", !d.NoExclude);
        mark("EXCLUDENO", d.NoExclude);
    }
    // 3. Sale method: a company without one gets no mark (three marks would claim all three).
    if (In(aFamily, {F::CH, F::A, F::F})) {
        // The two flags give at most one mark: both set marks SALEB only, GrossRadio alone SALEW,
        // DetailRadio alone SALER. The percentages follow the separate flags, so with both set the
        // two of them are printed, and a percentage left over for an unselected method is blanked.
        const bool both = d.GrossRadio && d.DetailRadio;
        mark("SALEB", both);
        mark("SALEW", d.GrossRadio && !both);
        mark("SALER", d.DetailRadio && !both);
        copy("WholePerc", d.GrossRadio ? d.WholePerc : QString());
        copy("DetPerc", d.DetailRadio ? d.DetPerc : QString());
    }
    // 4. The last declaration and its reason.
    if (aFamily != F::G) {
        mark("LASTTASYES", d.LastTasRadio);
        mark("LASTTASNO", !d.LastTasRadio);
        // Clears the four reasons and the free text first, so that each has an entry even when no
        // reason is chosen.
        for (const char *why : {"WHYA", "WHYB", "WHYC", "WHYD"}) mark(why, false);
        copy("DBWhy", QString());
        if (!d.NotLastTasRadio) {
            // The first flag set wins, in the order change of legal form, dissolution, merger,
            // other; with HalRd and MergeRd both set only WHYB is marked. The free text is copied
            // for "other" alone, so a text kept beside another reason does not appear.
            if (d.TaghyirRdio) mark("WHYC", true);
            else if (d.HalRd) mark("WHYB", true);
            else if (d.MergeRd) mark("WHYA", true);
            else if (d.otherRD) {
                mark("WHYD", true);
                copy("DBWhy", d.DBWhy);
            }
        }
    }
    // 5. Shares traded.
    if (In(aFamily, {F::CH, F::H})) {
        mark("SHAREYES", !d.NoShare);
        mark("SHARENO", d.NoShare);
    }
    // The legal status of an exempt establishment: the first radio button checked.
    if (aFamily == F::G) {
        // Index i stands for symbol 11 + i, in the same order as the names in Page1Blocks. With
        // RdBtn12 and RdBtn14 both set, Symbol12 gets the X and Symbol14 an empty string; with
        // none set all seven are empty.
        const bool buttons[] = {d.RdBtn11, d.RdBtn12, d.RdBtn13, d.RdBtn14, d.RdBtn15, d.RdBtn16, d.RdBtn17};
        bool found = false;
        for (int i = 0; i < 7; ++i) {
            c.insert(QStringLiteral("Symbol%1").arg(11 + i), buttons[i] && !found ? kX : QString());
            // Updated after the insert: done before it, the first checked button would already
            // count as found and lose its own mark.
            found = found || buttons[i];
        }
    }
    // The investment contract of a sole establishment.
    if (aFamily == F::F) {
        mark("InvestNo", d.RdInvestNo);
        mark("InvestYes", !d.RdInvestNo);
        // The owner's details are kept only with a contract, so values entered earlier do not
        // print beside a "no".
        copy("OwnerName", d.RdInvestNo ? QString() : d.OwnerName);
        copy("OwnerRegist", d.RdInvestNo ? QString() : d.OwnerRegist);
        copy("OwnerTel", d.RdInvestNo ? QString() : d.OwnerTel);
    }
    // 6. The accounting system.
    c.insert(AutomatedMark(aFamily), d.IsAutomatic ? kX : QString());
    // The complement of the automated mark, so exactly one of the two carries the X.
    c.insert(ManualMark(aFamily), d.IsAutomatic ? QString() : kX);
    // A manual system blanks the program's name, supplier and registration number, even if the
    // company definition still holds them.
    copy("ProgName", d.IsAutomatic ? d.ProgName : QString());
    c.insert(SupplierLabel(aFamily), d.IsAutomatic ? d.ProgSup : QString());
    copy("ProgTasjilNbr", d.IsAutomatic ? d.ProgRegist : QString());
    return c;
}

}  // namespace zel
