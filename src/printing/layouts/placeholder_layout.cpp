#include "printing/layouts/placeholder_layout.h"

#include "printing/print_page_template.h"
#include "printing/print_routine_plan.h"
#include "statements/catalogue/statement_catalogue.h"

namespace zel {

PlaceholderLayout::PlaceholderLayout(PrintContext &aContext, const QString &aClassName) : PrintLayout(aContext, aClassName) {}

void PlaceholderLayout::declare(report::ReportBuilder &b) {
    const PrintRoutine *routine = PrintRoutinePlan::RoutineOf(className());
    const int statement = routine ? routine->Statement : 0;
    const StatementFamily family = StatementCatalogue::FamilyOf(context().companyType).value_or(StatementFamily::CH);
    QString title = StatementCatalogue::Title(statement, family);
    if (title.isEmpty()) title = StatementCatalogue::Title(statement, StatementFamily::CH);
    // The first page of statement 1 is the cover: its header label carries the cover title.
    const bool cover = statement == 1 && routine && routine->Layouts.indexOf(className()) == 0;

    b.page(report::PaperSize::A4, report::Orientation::Portrait);
    PageTemplate page;
    page.title = cover ? QString() : title;
    page.headerName = routine ? routine->HeaderLabel : QStringLiteral("QRHeader");
    page.headerCaption = cover ? title : StatementHeader::Common(context().companyType, statement, false);
    page.addTo(*this, b);
    const qreal width = b.widthMm();
    if (cover) {
        b.definition().element(QStringLiteral("HeaderBox")).setVisible(false);
        b.definition().element(page.headerName).setRect(QRectF(10, 18, width - 20, 9));
    }

    // The captions the routine writes, one line each; empty until it writes them.
    b.band(report::BandKind::Detail, 60);
    qreal top = 4;
    for (const QString &name : PrintRoutinePlan::WrittenElements(className())) {
        if (name == page.headerName) continue;
        b.text(name, QRectF(0, top, width, 7), QString()).font(11, true);
        top += 8;
    }
}

void RegisterPlaceholderLayouts(LayoutRegistry &aRegistry) {
    for (const QString &name : PrintRoutinePlan::LayoutClasses())
        aRegistry.addPlaceholder(name, [name](PrintContext &aContext) -> std::unique_ptr<PrintLayout> {
            auto layout = std::make_unique<PlaceholderLayout>(aContext, name);
            layout->build();
            return layout;
        });
}

}  // namespace zel
