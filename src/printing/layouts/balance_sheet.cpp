/*
 * Builds balance sheet pages from lists of lines, where a line holds its caption, a base cell
 * code, one kind for each value column and, for a total, the codes it adds. The list builders
 * choose and adapt the lines, Table turns them into a table specification, and AddCells declares
 * the cell labels and gathers their names in evaluation order. Nets, copies and totals read labels
 * evaluated before them, so the order of the lines matters to the arithmetic as well as to the
 * look. BalanceSheetLayout prints one list on a page; TFJ11_1 puts two on one.
 */
#include "printing/layouts/balance_sheet.h"

#include "printing/print_page_template.h"
#include "printing/print_table_spec.h"
#include "statements/cells/value_engine.h"

namespace zel {

namespace {

using K = Ch11Kind;

constexpr qreal kFontPt = 8;
// Used both as the label's element name and as the mark by which AddCells tells the receivables
// line from the payables line.
const QString kReceivablesLabel = QStringLiteral("QRLabel115");
const QString kPayablesLabel = QStringLiteral("QRLabel84");

// Code("210") gives CH11_210_1. The last character is the column, which Ch11Cell replaces to reach
// the other cells of the line.
QString Code(const char *aNumber) { return QStringLiteral("CH11_%1_1").arg(QLatin1String(aNumber)); }

// aKinds holds one entry for each value column, counted from the right of the table, and its
// length decides how many cells the line gets. lineLabel and unprinted are not set here; the list
// builders fill them in afterwards where a line needs them.
Ch11Line Line(const char *aLine, QStringList aAccounts, const QString &aCaption, const QString &aCode, QList<K> aKinds,
              QStringList aOperands = {}) {
    Ch11Line l;
    l.line = QString::fromLatin1(aLine);
    l.accounts = std::move(aAccounts);
    l.caption = aCaption;
    l.code = aCode;
    l.kinds = std::move(aKinds);
    l.operands = std::move(aOperands);
    return l;
}

QStringList Codes(std::initializer_list<const char *> aNumbers) {
    QStringList codes;
    for (const char *n : aNumbers) codes.append(Code(n));
    return codes;
}

// The pointer leads into aLines and holds only until lines are added or removed. The callers use
// it without a test for null, so the code they ask for must still be in the list at that moment,
// which matters after Remove.
Ch11Line *Find(QList<Ch11Line> &aLines, const QString &aCode) {
    for (Ch11Line &l : aLines)
        if (l.code == aCode) return &l;
    return nullptr;
}

// Takes out the line alone. A total that names the code among its operands keeps it, so whoever
// removes a line must also give such totals a new operand list.
void Remove(QList<Ch11Line> &aLines, const QString &aCode) {
    aLines.removeIf([&aCode](const Ch11Line &l) { return l.code == aCode; });
}

// The kinds whose amounts come from the value engine. The others print blank or are worked out
// from cells already on the page.
bool IsAccountKind(K aKind) {
    return aKind == K::DB || aKind == K::CR || aKind == K::DBOnly || aKind == K::CROnly || aKind == K::PrevDB ||
           aKind == K::PrevCR || aKind == K::PrevDBOnly || aKind == K::PrevCROnly;
}

// Call it only for a kind that IsAccountKind accepts. The default branch stands for PrevCROnly,
// and any other kind would silently be read as that one, so a new account kind has to be added in
// both functions.
CellDefaultKind EngineKind(K aKind) {
    switch (aKind) {
    case K::DB: return CellDefaultKind::DB;
    case K::CR: return CellDefaultKind::CR;
    case K::DBOnly: return CellDefaultKind::DBOnly;
    case K::CROnly: return CellDefaultKind::CROnly;
    case K::PrevDB: return CellDefaultKind::PreviousYearDB;
    case K::PrevCR: return CellDefaultKind::PreviousYearCR;
    case K::PrevDBOnly: return CellDefaultKind::PreviousYearDBOnly;
    default: return CellDefaultKind::PreviousYearCROnly;
    }
}

// What the entry screen's total counts beyond the page's cells, for the printing company's type.
TAmount UnprintedSum(const PrintContext &aContext, const QList<Ch11Unprinted> &aTerms) {
    // Without cells there is nothing to evaluate, and the total is then the sum of its printed
    // operands alone.
    if (!aContext.cells) return TAmount();
    TAmount sum;
    for (const Ch11Unprinted &u : aTerms) {
        // An empty type list lets the term count for every company; "CH" lets it count for types C
        // and H only.
        if (!u.types.isEmpty() && !u.types.contains(aContext.companyType)) continue;
        // Asks the value engine directly, because the label of such a cell prints blank and has no
        // amount to give.
        sum += CalcDefaultValue(*aContext.cells, EngineKind(u.kind), u.cell);
    }
    return sum;
}

// The cell labels of one table, row by row and column by column, which is also the order they are
// evaluated in: every net and total reads only cells of earlier rows or earlier columns of its row.
void AddCells(PrintLayout &aLayout, report::ReportBuilder &b, const QList<Ch11Line> &aLines, const TableGeometry &aGrid,
              qreal aLineRight, qreal aLineWidth, PrintRule aTotalRule, QStringList &aOrder) {
    // Line r and table row r are the same row, so the list passed here must be the one the table
    // was built from, in the same order.
    for (int r = 0; r < aLines.size(); ++r) {
        const Ch11Line &line = aLines[r];
        if (!line.lineLabel.isEmpty()) {
            // Only the top and height of this cell are used. The label itself stands in the line
            // number column, whose right edge and width the caller passes in.
            const QRectF cell = aGrid.cellRect(r, 0);
            // The label's name decides which pair of numbers applies, 525 or 520 for receivables
            // and 725 or 720 for payables. The choice within the pair waits until the handler
            // runs, when it reads the company type from the context.
            const bool receivables = line.lineLabel == kReceivablesLabel;
            aLayout.plainLabel(b, line.lineLabel, QRectF(aLineRight - aLineWidth, cell.top(), aLineWidth, cell.height()),
                               line.line, [&aLayout, receivables](const QString &) {
                                   const QChar type = aLayout.context().companyType;
                                   return receivables ? ReceivablesTotalLine(type) : PayablesTotalLine(type);
                               })
                .font(kFontPt)
                .align(Qt::AlignCenter);
        }
        // A single Total among the kinds makes the whole row bold, its Net column included.
        const bool total = line.kinds.contains(K::Total);
        const QString first = Ch11Cell(line.code, 1);
        const QString second = Ch11Cell(line.code, 2);
        for (int c = 0; c < line.kinds.size(); ++c) {
            const K kind = line.kinds[c];
            // A None cell gets neither a label nor a place in the evaluation order, while a Blank
            // cell gets both and prints an empty text.
            if (kind == K::None) continue;
            // c counts from 0 and cell codes from 1, so c = 2 on line CH11_210_1 names the cell
            // CH11_210_3.
            const QString name = Ch11Cell(line.code, c + 1);
            const QRectF rect = aGrid.cellRect(r, c).adjusted(1, 0.3, -1, -0.3);
            report::ReportElement *e = nullptr;
            if (IsAccountKind(kind)) {
                e = &aLayout.accountLabel(b, name, rect, EngineKind(kind));
            } else if (kind == K::Blank) {
                e = &aLayout.valueLabel(b, name, rect, [](report::ReportElement &, const QString &) { return QString(); });
            } else if (kind == K::CopyNoValue) {
                // Shows column 1 again as text, with no formula behind the cell. Totals do not
                // miss it, because a total line's third column is a Net of its own first two and
                // does not add up the column above.
                e = &aLayout.valueLabel(b, name, rect, [&aLayout, first](report::ReportElement &, const QString &) {
                    return ApplyPrintRule(PrintRule::ZeroTextBlank, aLayout.valueOf(first));
                });
            } else {
                // The formulas run when the page is printed. They hold the cell names by value,
                // since the list of lines may be gone by then, and the layout by reference, so the
                // layout must outlive the report's use of them.
                std::function<TAmount()> formula;
                if (kind == K::Net) {
                    formula = [&aLayout, first, second] { return aLayout.valueOf(first) - aLayout.valueOf(second); };
                } else if (kind == K::Copy) {
                    formula = [&aLayout, first] { return aLayout.valueOf(first); };
                } else {  // Total
                    QStringList operands;
                    // A total adds its operands in its own column: in column 4 the operand
                    // CH11_210_1 becomes CH11_210_4. Each of them must already have been
                    // evaluated, which is why totals stand below the lines they add.
                    for (const QString &op : line.operands) operands.append(Ch11Cell(op, c + 1));
                    // Keeps only the terms of this column, so an amount meant for column 2 does
                    // not reach the total of column 1 or 4. The term's column counts from 1, hence
                    // c + 1.
                    QList<Ch11Unprinted> unprinted;
                    for (const Ch11Unprinted &u : line.unprinted)
                        if (u.column == c + 1) unprinted.append(u);
                    formula = [&aLayout, operands, unprinted] {
                        return aLayout.sumOf(operands) + UnprintedSum(aLayout.context(), unprinted);
                    };
                }
                // The caller's rule governs totals only; nets and copies keep ZeroTextBlank
                // whatever is passed.
                e = &aLayout.computed(b, name, rect, std::move(formula), QString(),
                                      kind == K::Total ? aTotalRule : PrintRule::ZeroTextBlank);
            }
            e->font(kFontPt, total).align(Qt::AlignRight | Qt::AlignVCenter);
            aOrder.append(name);
        }
    }
}

// Gives all the balance sheet tables the same measures. The specification is returned before it is
// laid out, so a caller can still change a measure, as TFJ11_1 does with the heading height.
TableSpec Table(const char *aPrefix, const QList<Ch11Line> &aLines, const QString &aCaptionHeading,
                const QString &aCaptionNumber, QList<TableColumn> aColumns) {
    TableSpec t;
    t.prefix = QString::fromLatin1(aPrefix);
    t.headingHeightMm = 12;
    t.rowHeightMm = 5.8;
    t.lineColumnMm = 11;
    t.accountColumnMm = 15;
    t.captionWeight = 3.4;
    t.fontPt = kFontPt;
    t.lineHeading = QStringLiteral("رقم السطر");
    // The heading numbers run on from column to column: when the caption column is numbered (2),
    // the account column before it has to be (1). A table without a caption number leaves the
    // account heading plain.
    t.accountHeading = aCaptionNumber.isEmpty() ? QStringLiteral("رقم الحساب") : QStringLiteral("رقم الحساب (1)");
    t.captionHeading = aCaptionHeading;
    t.captionNumber = aCaptionNumber;
    t.columns = std::move(aColumns);
    for (const Ch11Line &l : aLines) {
        TableRow row;
        // A line number printed by its own handler stands in the column with nothing under it.
        row.line = l.lineLabel.isEmpty() ? l.line : QString();
        row.accounts = l.accounts;
        row.caption = l.caption;
        t.rows.append(row);
    }
    return t;
}

TableColumn Amount(QList<QStringList> aHeading, const char *aNumber, qreal aWeight = 1) {
    return TableColumn{std::move(aHeading), QString::fromLatin1(aNumber), aWeight};
}

// A group heading over value columns aFrom to aTo (from 0, at the right) of a table laid out below.
void GroupHeading(report::ReportBuilder &b, const QString &aName, const TableGeometry &aGrid, int aFrom, int aTo,
                  qreal aTop, const QString &aText) {
    // Columns run from right to left, so aFrom supplies the right edge and aTo the left one:
    // columns 0 to 2 reach from the left of column 2 to the right of column 0. Row 0 serves only
    // for these edges; the height is fixed and the top is aTop.
    const QRectF right = aGrid.cellRect(0, aFrom);
    const QRectF left = aGrid.cellRect(0, aTo);
    const QRectF area(left.left(), aTop, right.right() - left.left(), 8);
    b.shape(aName + QStringLiteral("Frame"), report::ShapeKind::Frame, area).pen(QPen(Qt::black, 0.5));
    b.text(aName, area.adjusted(0.5, 0.3, -0.5, -0.3), aText).font(7, true).align(Qt::AlignCenter).wrap();
}

// The signatory has to stay first, because AddPageFrame gives its print handler to SignCaption1.
// Each entry pairs a caption with the element and the print function of its value.
QList<SignatureLine> SignatureBlock(const QString &aSignatory) {
    return {
        {aSignatory, QStringLiteral("FCOMPSIGN"), &FCOMPSIGNPrint},
        {QStringLiteral("الصفة"), QStringLiteral("FCOMPanySIGNPost"), &FCOMPanySIGNPostPrint},
        {QStringLiteral("التاريخ"), QStringLiteral("FCOMPanySIGNDATE"), &FCOMPanySIGNDATEPrint, QStringLiteral("اليوم الشهر السنة")},
        {QStringLiteral("رقم التسجيل (لدى وزارة المالية)"), QStringLiteral("FCOMPanySIGNRegist"), &FCOMPanySIGNRegistPrint},
    };
}

// The page top and the footer with the signature block; the signatory caption follows the company
// type when aSignatory is empty.
void AddPageFrame(PrintLayout &aLayout, report::ReportBuilder &b, const QString &aHeaderCaption, const QString &aPageLabel,
                  const QString &aSignatory) {
    b.page(report::PaperSize::A4, report::Orientation::Portrait);
    PageTemplate page;
    page.title = QStringLiteral("الميزانية العمومية");
    page.headerCaption = aHeaderCaption;
    page.pageLabel = aPageLabel;
    page.signature = SignatureBlock(aSignatory);
    page.addTo(aLayout, b);
    // The caption is looked up by name, so this must follow addTo, which declares it. The handler
    // then puts in the wording for the company type at print time.
    if (aSignatory.isEmpty())
        b.definition().element(QStringLiteral("SignCaption1")).onPrint([&aLayout](report::ReportElement &, const QString &) {
            return SignatoryCaption(aLayout.context().companyType);
        });
    // Placed before a caller opens its detail band, so the word and the box below it fall in
    // whichever band addTo left current. The box begins at 6 mm, where the word ends.
    b.text(QStringLiteral("SignWord"), QRectF(0, 0, 40, 6), QStringLiteral("التوقيع")).font(9, true).align(Qt::AlignCenter);
    b.shape(QStringLiteral("SignBox"), report::ShapeKind::Frame, QRectF(0, 6, 40, 20)).pen(QPen(Qt::black, 0.3));
}

}  // namespace

// Writes the column over the last character, whatever stands before it: CH11_210_1 with column 3
// gives CH11_210_3, and CH11_4411 with column 2 gives CH11_4412. There is room for one digit, so
// aColumn must lie between 1 and 9. An empty code stays empty.
QString Ch11Cell(const QString &aCode, int aColumn) {
    QString code = aCode;
    if (!code.isEmpty()) code[code.size() - 1] = QChar(u'0' + aColumn);
    return code;
}

// Type C alone prints 525; any other type, H among them, prints 520.
QString ReceivablesTotalLine(QChar aCompanyType) {
    return aCompanyType == QLatin1Char('C') ? QStringLiteral("525") : QStringLiteral("520");
}

// Follows the same division as the receivables: 725 for type C, 720 for the rest.
QString PayablesTotalLine(QChar aCompanyType) {
    return aCompanyType == QLatin1Char('C') ? QStringLiteral("725") : QStringLiteral("720");
}

// Type A alone is worded as an establishment; any other type is worded as a company.
QString SignatoryCaption(QChar aCompanyType) {
    return aCompanyType == QLatin1Char('A') ? QStringLiteral("إسم الموقع عن المؤسسة") : QStringLiteral("إسم الموقع عن الشركة");
}

// Builds one common list and then adapts it. The four columns are the gross value, depreciation
// and provisions, the net value, and the previous year. Families other than Sole return early with
// terms for amounts that print blank; Sole goes on to drop a line and show provisions everywhere.
// When moving lines, keep each total below its operands: 280 and 300 must come before 550, and 550
// before 600.
QList<Ch11Line> Ch11AssetLines(Ch11Family aFamily) {
    const QList<K> fixed{K::DB, K::CR, K::Net, K::PrevDB};
    const QList<K> dbOnlyNet{K::DBOnly, K::CR, K::Net, K::PrevDBOnly};
    // Column 2 prints blank on these lines, so column 3 repeats column 1 and has nothing to
    // subtract.
    const QList<K> copy{K::DBOnly, K::Blank, K::Copy, K::PrevDBOnly};
    // The net of a total is taken from its own first two columns: sums of 1000 and 200 give 800.
    // Anything added to column 2 therefore lowers the net as well.
    const QList<K> total{K::Total, K::Total, K::Net, K::Total};
    // Begins with CH111 where Code writes CH11, so Code("442") would name another cell. The line,
    // the total's operands and its unprinted term all have to use this constant.
    const QString receivable442 = QStringLiteral("CH111_442_1");
    QList<Ch11Line> lines{
        Line("190", {"210"}, QStringLiteral("إجمالي الأصول الثابتة غير المادية"), Code("210"), fixed),
        Line("290", {"220"}, QStringLiteral("إجمالي الأصول الثابتة المادية"), Code("220"), fixed),
        Line("390", {"250"}, QStringLiteral("إجمالي الأصول الثابتة المالية"), Code("250"), fixed),
        Line("400", {"270"}, QStringLiteral("فروقات إعادة التخمين"), Code("270"), {K::DB, K::Blank, K::CopyNoValue, K::PrevDB}),
        Line("490", {}, QStringLiteral("مجموع الأصول الثابتة"), Code("280"), total, Codes({"210", "220", "250", "270"})),
        Line("500", {"450"}, QStringLiteral("حسابات الشركاء المدينة"), Code("290"), dbOnlyNet),
        Line("501", {"310"}, QStringLiteral("مواد أولية  وإستهلاكية"), Code("310"), fixed),
        Line("502", {"330"}, QStringLiteral("قيد الصنع (سلع وأشغال وخدمات)"), Code("330"), fixed),
        Line("503", {"350"}, QStringLiteral("منتجات"), Code("350"), fixed),
        Line("504", {"370"}, QStringLiteral("بضائع"), Code("370"), fixed),
        Line("510", {}, QStringLiteral(" إجمالي المخزون وقيد الصنع"), Code("300"), total, Codes({"310", "330", "350", "370"})),
        Line("", {"409"}, QStringLiteral("سلفات ودفعات على حساب  طلبيات للإستثمار"), Code("409"), copy),
        Line("", {"411", "418"}, QStringLiteral("ذمم مدينة - زبائن وأوراق قبض"), Code("411"),
             dbOnlyNet),
        Line("", {"428"}, QStringLiteral("ذمم مدينة - المستخدمين"), Code("428"), copy),
        Line("", {"438"}, QStringLiteral("ذمم مدينة - الضمان الاجتماعي"), Code("438"), copy),
        Line("", {"441"}, QStringLiteral("ضرائب متوجبة على الإستثمار"), Code("441"), copy),
        Line("", {"442"}, QStringLiteral("الدولة و المؤسسات العامة - الضريبة على القيمة المضافة"), receivable442, copy),
        Line("", {"449"}, QStringLiteral("ذمم مدينة - الدولة و المؤسسات العامة"), Code("449"), copy),
        Line("", {"468"}, QStringLiteral("ذمم الاستثمار المدينة  الاخرى"), Code("468"), dbOnlyNet),
        Line("", {"469"}, QStringLiteral("ذمم مدينة خارج الإستثمار"), Code("469"), copy),
        Line("", {"470"}, QStringLiteral("حسابات التسوية المدينة"), Code("471"), copy),
        Line("525", {}, QStringLiteral("اجمالي الذمم المدينة"), Code("520"), total,
             {Code("409"), Code("411"), Code("428"), Code("438"), Code("441"), receivable442, Code("449"), Code("469"),
              Code("468"), Code("471")}),
        Line("", {"500"}, QStringLiteral("سندات توظيف (أسهم)"), Code("500"), fixed),
        Line("", {"510"}, QStringLiteral("مصارف ومؤسسات مالية -حسابات مدينة"), Code("519"), copy),
        Line("", {"530"}, QStringLiteral("الصندوق"), Code("530"), {K::DB, K::Blank, K::Copy, K::PrevDB}),
        Line("540", {}, QStringLiteral("إجمالي الحسابات المالية"), Code("540"), total, Codes({"500", "519", "530"})),
        Line("550", {}, QStringLiteral("إجمالي الأصول المتداولة"), Code("550"), total, Codes({"300", "520", "290", "540"})),
        Line("600", {}, QStringLiteral("مجموع الموجودات"), Code("600"), total, Codes({"550", "280"})),
    };
    if (aFamily != Ch11Family::Sole) {
        // Naming a label takes the fixed 525 out of the table's line number column and leaves it
        // to the handler in AddCells, so the number is not printed twice.
        Find(lines, Code("520"))->lineLabel = kReceivablesLabel;
        // Column 2 of these lines prints blank; the entry screen counts it in its totals (a capital or
        // holding company's, where the A/B/M screen hides and zeroes it).
        const QString capitalOrHolding = QStringLiteral("CH");
        // An amount of 50 in column 2 of account 270 is not seen on its own row, yet it raises
        // column 2 of total 280 by 50 and lowers that total's net by 50.
        Find(lines, Code("280"))->unprinted = {{Ch11Cell(Code("270"), 2), K::CR, 2, capitalOrHolding}};
        // The reference stays good because only this line's own list of terms grows below, not the
        // list of lines.
        Ch11Line &receivables = *Find(lines, Code("520"));
        for (const char *line : {"409", "428", "438", "441", "449", "469", "471"})
            receivables.unprinted.append({Ch11Cell(Code(line), 2), K::CR, 2, capitalOrHolding});
        // Differs from the seven terms before it in two ways: it counts for every company type,
        // and it is read as credit only.
        receivables.unprinted.append({Ch11Cell(receivable442, 2), K::CROnly, 2, QString()});
        // Both terms count for every company type. They belong to the two lines under total 540
        // whose second column prints blank; account 500 shows its own and needs no term.
        Find(lines, Code("540"))->unprinted = {{Ch11Cell(Code("519"), 2), K::CR, 2, QString()},
                                               {Ch11Cell(Code("530"), 2), K::CR, 2, QString()}};
        return lines;
    }
    // The sole establishment: no partners' line, provisions possible on every line, its own line
    // numbers and wording.
    Remove(lines, Code("290"));
    // The partners' line has just been removed, so its code must leave this total too.
    Find(lines, Code("550"))->operands = Codes({"300", "520", "540"});
    for (Ch11Line &l : lines) {
        if (l.kinds.contains(K::Total)) continue;
        // Turns blank and copied columns into a real credit amount and a net, on account 270 as
        // well. With every second column printed, the totals of this family need no unprinted
        // terms. Columns 1 and 4 keep their kinds.
        l.kinds[1] = K::CR;
        l.kinds[2] = K::Net;
        if (l.code >= Code("310") && l.code <= Code("370")) l.line.clear();
    }
    // No lineLabel is set for this family, so the number is fixed here in place of the 525 of the
    // common list.
    Find(lines, Code("520"))->line = QStringLiteral("520");
    // Replaces the whole caption and leaves code, kinds and operands alone. Each code passed must
    // still be in the list, so the calls follow the removal above and must not name 290.
    const auto caption = [&lines](const QString &aCode, const QString &aCaption) { Find(lines, aCode)->caption = aCaption; };
    caption(Code("310"), QStringLiteral("مواد أولية وإستهلاكية"));
    caption(Code("330"), QStringLiteral("(قيد الصنع (سلع وأشغال وخدمات"));
    caption(Code("411"), QStringLiteral("ذمم مدينة -زبائن وأوراق قبض"));
    caption(Code("438"), QStringLiteral("ذمم مدينة -الضمان الاجتماعي"));
    caption(Code("441"), QStringLiteral("(ضرائب متوجبة على الإستثمار (قابلة للإسترداد"));
    caption(Code("449"), QStringLiteral("ذمم مدينة -الدولة و المؤسسات العامة"));
    caption(Code("500"), QStringLiteral("( سندات توظيف (أسهم"));
    caption(Code("520"), QStringLiteral("إجمالي الذمم المدينة"));
    return lines;
}

// Starts from the list for capital and holding companies, with the current year in column 1 and
// the previous year in column 2, and returns it nearly unchanged for them. The other two families
// lose lines, and every total that named a lost line gets new operands. The order carries the
// arithmetic here too: 720 must be evaluated before 730, and 141 and 730 before 790.
QList<Ch11Line> Ch11LiabilityLines(Ch11Family aFamily) {
    const QList<K> cr{K::CR, K::PrevCR};
    const QList<K> crOnly{K::CROnly, K::PrevCROnly};
    const QList<K> total{K::Total, K::Total};
    // This code ends in the column digit with no underscore before it, and the one for banks
    // begins with CH112. Code builds neither, so the operand lists below use the constants.
    // Ch11Cell still works on both, as it touches only the last character.
    const QString taxes = QStringLiteral("CH11_4411");
    const QString banks = QStringLiteral("CH112_519_1");
    QList<Ch11Line> lines{
        Line("610", {"101"}, QStringLiteral("رأس المال"), Code("101"), cr),
        Line("620", {"102"}, QStringLiteral("علاوات الاصدار والإندماج والمقدمات"), Code("102"), cr),
        Line("630", {"103"}, QStringLiteral("فروقات اعادة التخمين والتقييم"), Code("103"), cr),
        Line("640", {"110"}, QStringLiteral("الاحتياطيات"), Code("110"), cr),
        Line("650", {"120"}, QStringLiteral("نتائج سابقة مدورة (رصيد دائن أو مدين)"), Code("120"), cr),
        Line("660", {"130"}, QStringLiteral("النتيجة الصافية للدورة المالية (ربح أو خسارة)"), Code("130"), cr),
        Line("670", {"140"}, QStringLiteral("اعانات للتوظيفات"), Code("140"), cr),
        Line("680", {}, QStringLiteral("الرساميل الخاصة"), Code("141"), total,
             Codes({"101", "102", "103", "110", "120", "130", "140"})),
        Line("690", {"150"}, QStringLiteral("اجمالي المؤونات لمواجهة أخطار وأعباء"), Code("150"), cr),
        Line("700", {"160"}, QStringLiteral("اجمالي الديون المالية الطويلة والمتوسطة الأجل"), Code("160"), cr),
        Line("710", {"450"}, QStringLiteral("حسابات الشركاء الدائنة"), Code("450"), crOnly),
        Line("", {"419"}, QStringLiteral("سلفات ومقبوضات على حساب طلبيات قيد التنفيذ"), Code("419"), crOnly),
        Line("", {"401", "403", "463"}, QStringLiteral("ذمم دائنة (موردو الاستثمار وموردو الاصول الثابتة)"), Code("401"), crOnly),
        Line("", {"421"}, QStringLiteral("ذمم دائنة - المستخدمون"), Code("421"), crOnly),
        Line("", {"431"}, QStringLiteral("ذمم دائنة - الضمان الاجتماعي"), Code("431"), crOnly),
        Line("", {"441"}, QStringLiteral("ضرائب متوجبة على الاستثمار"), taxes, crOnly),
        Line("", {"442"}, QStringLiteral("الدولة و المؤسسات العامة - الضريبة على القيمة المضافة"), Code("442"), crOnly),
        Line("", {"443"}, QStringLiteral("ضرائب متوجبة خارج الاستثمار"), Code("443"), cr),
        Line("", {"445"}, QStringLiteral("ذمم دائنة - الدولة و المؤسسات العامة"), Code("445"), crOnly),
        Line("", {"461"}, QStringLiteral("ذمم الاستثمار الدائنة الاخرى"), Code("461"), crOnly),
        Line("", {"465"}, QStringLiteral("ذمم دائنة خارج الآستثمار"), Code("465"), crOnly),
        Line("", {"470"}, QStringLiteral("حسابات التسوية الدائنة"), Code("473"), crOnly),
        Line("725", {}, QStringLiteral("إجمالي الذمم الدائنة"), Code("720"), total,
             {Code("419"), Code("401"), Code("421"), Code("431"), taxes, Code("442"), Code("443"), Code("445"), Code("461"),
              Code("465"), Code("473")}),
        Line("", {"510"}, QStringLiteral("مصارف و مؤسسات مالية -حسابات دائنة"), banks, crOnly),
        Line("730", {}, QStringLiteral("مجموع المطلوبات المتداولة"), Code("730"), total, {Code("720"), banks, Code("450")}),
        Line("790", {}, QStringLiteral("مجموع الرساميل الخاصة و المطلوبات"), Code("790"), total,
             Codes({"141", "150", "160", "730"})),
    };
    if (aFamily == Ch11Family::CapitalOrHolding) {
        // As with the receivables, the number 725 gives way to a label that chooses 725 or 720 at
        // print time.
        Find(lines, Code("720"))->lineLabel = kPayablesLabel;
        return lines;
    }
    // Partnerships and sole establishments: fewer equity lines, the partners' credit accounts
    // outside the current liabilities (or absent), and their own wording.
    for (const char *absent : {"102", "110", "120"}) Remove(lines, Code(absent));
    // Changes only the account numbers shown beside the caption; the amount is still read from the
    // cell CH11_101.
    Find(lines, Code("101"))->accounts = QStringList{QStringLiteral("101"), QStringLiteral("109")};
    // Names the four equity lines left after 102, 110 and 120 were taken out.
    Find(lines, Code("141"))->operands = Codes({"101", "103", "130", "140"});
    Find(lines, Code("720"))->line = QStringLiteral("720");
    // The partners' credit accounts must enter the grand total once at most. The common list
    // counts 450 within 730. Here 730 leaves it out, and the next step adds it straight to 790 for
    // a partnership. With 730 at 500 and 450 at 80, the two bring 580 to a partnership's 790,
    // while a sole establishment has no such line and brings 500.
    Find(lines, Code("730"))->operands = {Code("720"), banks};
    Find(lines, Code("790"))->operands = aFamily == Ch11Family::Partnership ? Codes({"141", "150", "160", "450", "730"})
                                                                              : Codes({"141", "150", "160", "730"});
    if (aFamily == Ch11Family::Sole) Remove(lines, Code("450"));
    // Runs after all the removals, so it may name only lines that every family still here has;
    // 450, absent for a sole establishment, is not among them.
    const auto caption = [&lines](const QString &aCode, const QString &aCaption) { Find(lines, aCode)->caption = aCaption; };
    caption(Code("103"), QStringLiteral("فروقات إعادة التخمين والتقييم"));
    caption(Code("140"), QStringLiteral("إعانات للتوظيفات"));
    caption(Code("150"), QStringLiteral("إجمالي المؤونات لمواجهة أخطار وأعباء"));
    caption(Code("160"), QStringLiteral("إجمالي الديون المالية الطويلة والمتوسطة الأجل"));
    caption(Code("401"), QStringLiteral("(ذمم دائنة (موردو الإستثمار وموردو الأصول الثابتة"));
    caption(taxes, QStringLiteral("ضرائب متوجبة على الإستثمار"));
    caption(Code("443"), QStringLiteral("ضرائب متوجبة خارج الإستثمار"));
    caption(Code("461"), QStringLiteral("ذمم الإستثمار الدائنة الاخرى"));
    caption(Code("465"), QStringLiteral("ذمم دائنة خارج الإستثمار"));
    // Has to come after the captions the two families share, because 465 is set in both places and
    // the later wording stands.
    if (aFamily == Ch11Family::Sole) {
        caption(Code("720"), QStringLiteral("اجمالي الذمم الدائنة"));
        caption(Code("431"), QStringLiteral("ذمم دائنة - الضمان الإجتماعي"));
        caption(Code("465"), QStringLiteral("ذمم دائنة خارج الآستثمار"));
    }
    return lines;
}

// A single fixed list with one total at its foot and two columns, the current and the previous
// year. Several account numbers may share a line, as 428, 438 and 468 do, but the amount belongs
// to one cell, here J11_428_1. TFJ11_1::declare finds the line of account 500 by its position,
// index 8, so a line added or removed above it calls for a change there.
QList<Ch11Line> J11AssetLines() {
    const QList<K> db{K::DB, K::PrevDB};
    const QList<K> dbOnly{K::DBOnly, K::PrevDBOnly};
    // Ends in the column digit as Code's results do, so Ch11Cell and AddCells work on these codes
    // unchanged.
    const auto J = [](const char *aNumber) { return QStringLiteral("J11_%1_1").arg(QLatin1String(aNumber)); };
    return {
        Line("", {"211"}, QStringLiteral("الخلو ومصاريف التأسيس"), J("211"), db),
        Line("", {"221"}, QStringLiteral("الأراضي"), J("221"), db),
        Line("", {"223"}, QStringLiteral("الأبنية"), J("223"), db),
        Line("", {"224"}, QStringLiteral("التجهيزات"), J("224"), db),
        Line("", {"225"}, QStringLiteral("آليات النقل"), J("225"), db),
        Line("", {"226"}, QStringLiteral("أصول ثابتة مادية أخرى"), J("226"), db),
        Line("", {"251"}, QStringLiteral("سندات مشاركة"), J("251"), db),
        Line("", {"428", "438", "468"}, QStringLiteral("ذمم مدينة اخرى"), J("428"), dbOnly),
        Line("", {"500"}, QStringLiteral("سندات توظيف (أسهم"), J("500"), db),
        Line("", {"510"}, QStringLiteral("مصارف ومؤسسات مالية"), J("510"), dbOnly),
        Line("", {"530"}, QStringLiteral("الصندوق"), J("530"), db),
        Line("600", {}, QStringLiteral("مجموع الأصول"), J("600"), {K::Total, K::Total},
             {J("211"), J("221"), J("223"), J("224"), J("225"), J("226"), J("251"), J("428"), J("500"), J("510"), J("530")}),
    };
}

QList<Ch11Line> J11LiabilityLines() {
    const QList<K> cr{K::CR, K::PrevCR};
    const QList<K> crOnly{K::CROnly, K::PrevCROnly};
    const QList<K> total{K::Total, K::Total};
    const auto J = [](const char *aNumber) { return QStringLiteral("J11_%1_1").arg(QLatin1String(aNumber)); };
    return {
        Line("610", {"101-109"}, QStringLiteral("اموال المؤسسة الخاصة في بداية الدورة المالية"), J("101"), cr),
        Line("640", {"130"}, QStringLiteral("فائض أو عجز الدورة المالية"), J("130"), cr),
        Line("660", {}, QStringLiteral("الرساميل الخاصة"), J("660"), total, {J("101"), J("130")}),
        Line("", {"162"}, QStringLiteral("قروض من مؤسسات التسليف"), J("162"), cr),
        Line("", {"168"}, QStringLiteral("قروض وديون مختلفة"), J("168"), cr),
        Line("680", {"160"}, QStringLiteral("اجمالي الديون المالية الطويلة والمتوسطة الأجل"), J("160"), total,
             {J("162"), J("168")}),
        Line("", {"421-431"}, QStringLiteral("(ذمم دائنة (المستخدمون والضمان الإجتماعي"), J("431"), cr),
        Line("", {"403-463"}, QStringLiteral("ذمم دائنة على الاصول الثابتة"), J("463"), cr),
        Line("", {"445-455", "465"}, QStringLiteral("ذمم دائنة أخرى"), J("445"), crOnly),
        Line("740", {"519"}, QStringLiteral("مصارف ومؤسسات مالية"), J("519"), crOnly),
        Line("790", {}, QStringLiteral("مجموع الخصوم"), J("790"), total,
             {J("660"), J("160"), J("431"), J("463"), J("445"), J("519")}),
    };
}

BalanceSheetLayout::BalanceSheetLayout(PrintContext &aContext, const char *aClassName, Page aPage)
    : PrintLayout(aContext, QString::fromLatin1(aClassName)), m_page(std::move(aPage)) {}

// Goes from the page frame to the detail band, then to the table, whose geometry places the group
// headings and the cells. Cells are matched to columns by position, so the number of Amount
// entries must equal the number of kinds on each line: four for assets, two for liabilities.
void BalanceSheetLayout::declare(report::ReportBuilder &b) {
    AddPageFrame(*this, b, m_page.headerCaption, m_page.pageLabel, m_page.signatory);
    const qreal width = b.widthMm();
    b.band(report::BandKind::Detail, 205);
    // The asset page leaves room above the table for its group headings, which start at 1 mm and
    // are 8 mm high: 1 + 8 = 9. The liabilities page has none and starts at the top.
    const qreal top = m_page.assets ? 9 : 0;
    TableSpec table =
        m_page.assets
            ? Table("T11_", m_page.lines, QStringLiteral("الموجودات"), QStringLiteral("(2)"),
                    {Amount({{QStringLiteral("القيمة غير الصافية")}}, "(3)"),
                     Amount({{QStringLiteral("الإستهلاكات و المؤونات")}}, "(4)"),
                     Amount({{QStringLiteral("القيمة الصافية")}}, "(5)"), Amount({{QStringLiteral("القيمة الصافية")}}, "(6)")})
            : Table("T11_", m_page.lines, QStringLiteral("المطلوبات"), QString(),
                    {Amount({{QStringLiteral("الدورة المالية الحالية")}}, "(7)", 1.3),
                     Amount({{QStringLiteral("الدورة المالية السابقة")}}, "(8)", 1.3)});
    const TableGeometry grid = table.addTo(*this, b, QRectF(0, top, width, 0));
    if (m_page.assets) {
        // Columns 0 to 2 are the current year's gross value, deductions and net; column 3 alone is
        // the previous year.
        GroupHeading(b, QStringLiteral("CurrentYearHead"), grid, 0, 2, 1, QStringLiteral("الدورة المالية الحالية (1)"));
        GroupHeading(b, QStringLiteral("PreviousYearHead"), grid, 3, 3, 1, QStringLiteral("الدورة المالية السابقة (2)"));
    }
    QStringList order;
    // The line number column is the rightmost, so the full width serves as its right edge. Its own
    // width comes from the table's specification, which keeps the printed number in line with the
    // column.
    AddCells(*this, b, m_page.lines, grid, width, table.lineColumnMm, PrintRule::ZeroTextBlank, order);
    b.definition().evaluationOrder = order;
}

TFCH11_1::TFCH11_1(PrintContext &aContext)
    : BalanceSheetLayout(aContext, kClassName,
                         {QStringLiteral("ش 11"), QStringLiteral("صفحة 2/1"), QStringLiteral("إسم الموقع عن الشركة"), true,
                          Ch11AssetLines(Ch11Family::CapitalOrHolding)}) {}

TFCH11_2::TFCH11_2(PrintContext &aContext)
    : BalanceSheetLayout(aContext, kClassName,
                         {QStringLiteral("ش 11"), QStringLiteral("صفحة  2/2"), QStringLiteral("إسم الموقع عن الشركة"), false,
                          Ch11LiabilityLines(Ch11Family::CapitalOrHolding)}) {}

TFA11_2::TFA11_2(PrintContext &aContext)
    : BalanceSheetLayout(aContext, kClassName,
                         {QStringLiteral("ف 11"), QStringLiteral("صفحة  2/2"), QStringLiteral("إسم الموقع عن الشركة"), false,
                          Ch11LiabilityLines(Ch11Family::Partnership)}) {}

// The empty signatory makes AddPageFrame choose the wording from the company type at print time,
// where the other pages here pass a fixed one.
TFF11p1::TFF11p1(PrintContext &aContext)
    : BalanceSheetLayout(aContext, kClassName,
                         {QStringLiteral("ف 11"), QStringLiteral("صفحة 2/1 "), QString(), true, Ch11AssetLines(Ch11Family::Sole)}) {}

TFF11_2::TFF11_2(PrintContext &aContext)
    : BalanceSheetLayout(aContext, kClassName,
                         {QStringLiteral("ف 11"), QStringLiteral("صفحة  2/2"), QStringLiteral("إسم الموقع عن المؤسسة"), false,
                          Ch11LiabilityLines(Ch11Family::Sole)}) {}

// Puts the identity block and both tables, assets above liabilities, on one page. The lists are
// local to this call, which works because the handlers made by AddCells keep copies of the names
// they need.
void TFJ11_1::declare(report::ReportBuilder &b) {
    AddPageFrame(*this, b, QStringLiteral("ج 11"), QString(), QStringLiteral("إسم الموقع عن المؤسسة"));
    const qreal width = b.widthMm();
    b.band(report::BandKind::Detail, 212);

    // The identity block: the establishment, its registration number and the fiscal year.
    b.text(QStringLiteral("CompNameCaption"), QRectF(width - 30, 0, 30, 6), QStringLiteral("إســم المؤسسة")).font(9, true);
    label(b, QStringLiteral("CompName"), QRectF(width - 130, 0, 98, 6), &CompNamePrint).font(9);
    b.text(QStringLiteral("DBRegistCaption"), QRectF(width - 30, 7, 30, 6), QStringLiteral("رقم التسجيل")).font(9, true);
    b.text(QStringLiteral("DBRegistNote"), QRectF(width - 30, 12, 30, 5), QStringLiteral("(لدى وزارة المالية)")).font(7);
    // The number is read from the context when the label prints, so the layout can be declared
    // before its value is final. The text and the nine-box form of the label belong together.
    valueLabel(b, QStringLiteral("DBRegist"), QRectF(width - 100, 7, 68, 7),
               [this](report::ReportElement &, const QString &) { return NineBoxForm(context().definition.DBRegist); })
        .form(report::TextForm::NineBoxes);
    b.text(QStringLiteral("YearCaption"), QRectF(width - 30, 18, 30, 6), QStringLiteral("السنة المالية")).font(9, true);
    b.text(QStringLiteral("FromCaption"), QRectF(width - 40, 18, 9, 6), QStringLiteral("من")).font(9, true);
    valueLabel(b, QStringLiteral("QRvLabel5"), QRectF(width - 75, 18, 34, 5),
               [this](report::ReportElement &, const QString &) { return context().run().PrintFromDate; })
        .font(9)
        .align(Qt::AlignCenter);
    b.text(QStringLiteral("ToCaption"), QRectF(width - 85, 18, 9, 6), QStringLiteral("الى")).font(9, true);
    valueLabel(b, QStringLiteral("QRvLabel6"), QRectF(width - 120, 18, 34, 5),
               [this](report::ReportElement &, const QString &) { return context().run().PrintToDate; })
        .font(9)
        .align(Qt::AlignCenter);
    b.text(QStringLiteral("FromParts"), QRectF(width - 75, 23, 34, 4), QStringLiteral("اليوم الشهر السنة")).font(6).align(Qt::AlignCenter);
    b.text(QStringLiteral("ToParts"), QRectF(width - 120, 23, 34, 4), QStringLiteral("اليوم الشهر السنة")).font(6).align(Qt::AlignCenter);

    const QList<Ch11Line> assets = J11AssetLines();
    const QList<Ch11Line> liabilities = J11LiabilityLines();
    TableSpec assetTable =
        Table("TJA_", assets, QStringLiteral("الموجودات"), QString(),
              {Amount({{QStringLiteral("الدورة المالية الحالية")}, {QStringLiteral("القيمة غير الصافية")}}, "(1)", 1.3),
               Amount({{QStringLiteral("الدورة المالية السابقة")}, {QStringLiteral("القيمة غير الصافية")}}, "(2)", 1.3)});
    // The identity block above ends at 27 mm, with date captions that start at 23 and are 4 mm
    // high, so the table begins 2 mm below it.
    const TableGeometry assetGrid = assetTable.addTo(*this, b, QRectF(0, 29, width, 0));
    TableSpec liabilityTable = Table("TJL_", liabilities, QStringLiteral("المطلوبات"), QString(),
                                     {Amount({{QStringLiteral("الدورة المالية الحالية")}}, "", 1.3),
                                      Amount({{QStringLiteral("الدورة المالية السابقة")}}, "", 1.3)});
    // These headings have one line where the asset table's have two, so they need less than the
    // usual 12 mm.
    liabilityTable.headingHeightMm = 9;
    // Hangs from the bottom of the asset table, so adding an asset line moves the liabilities down
    // and uses up more of the band's 212 mm.
    const TableGeometry liabilityGrid = liabilityTable.addTo(*this, b, QRectF(0, assetGrid.bottom() + 4, width, 0));

    // The caption of account 500 ends in an opening parenthesis; a label of its own closes it.
    const QRectF caption500 = assetGrid.captionRect(8);
    b.text(QStringLiteral("J11Paren"), QRectF(caption500.right() - 24.5, caption500.top(), 2.5, caption500.height()), QStringLiteral("("))
        .font(kFontPt)
        .align(Qt::AlignCenter);

    // One list gathers the cells of both tables, since the report has a single evaluation order
    // and a second assignment would replace the first. Neither table reads the other's cells, so
    // only the order within each matters to the sums.
    QStringList order;
    AddCells(*this, b, assets, assetGrid, width, assetTable.lineColumnMm, PrintRule::BlankWhenExactZero, order);
    AddCells(*this, b, liabilities, liabilityGrid, width, liabilityTable.lineColumnMm, PrintRule::BlankWhenExactZero, order);
    b.definition().evaluationOrder = order;
}

}  // namespace zel
