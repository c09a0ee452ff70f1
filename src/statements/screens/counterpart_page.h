#pragma once
// The counterpart page of statements 43 and 44 (and of the holding variant of 44): three columns,
// one counterpart each, with two check boxes, the counterpart's cells, and four combo boxes per
// column whose picks are written into text cells: the legal form (CHS_7_k) and its code (CHS_6_k),
// the governorate (CHS_8_k) and the district (CHS_9_k).
//
// CounterpartPage keeps the combos' state without widgets, so the handlers run headless over
// ScreenCells; CounterpartScreen binds it to the combo boxes of a window. Restoring the combos from
// the cells writes nothing: only a pick (or, on statement 43, typing) runs a handler.

#include <QString>
#include <QStringList>
#include <map>

#include "statements/cells/statement_screen.h"

namespace zel {

// The item lists of the combos. Every governorate and district but the last of its list ends in a
// tab character, and the cells keep that tab.
const QStringList &CounterpartCodes();
const QStringList &CounterpartLegalForms();
const QStringList &CounterpartGovernorates();
const QStringList &CounterpartDistricts();

// One combo box: its items, the index shown (-1: nothing) and, for an editable combo, its typed text.
struct CounterpartCombo {
    QString Name;
    QString CellCode;
    QStringList Items;
    bool Editable = false;
    int Index = -1;
    QString EditText;

    QString Text() const { return Index >= 0 && Index < Items.size() ? Items.at(Index) : EditText; }
    void SetIndex(int aIndex);
};

class CounterpartPage {
public:
    // aStatement is 43 or 44; aHolding for the holding variant of 44.
    CounterpartPage(int aStatement, bool aHolding);

    // Adds the page's boxes, cells and combos to a declaration (for the holding variant, into the
    // page the declaration is on).
    static void Declare(ScreenDeclaration &d, int aStatement, bool aHolding);
    // Sum then CHS_SUM2, as "%.0n" text.
    static void SumUpdate(ScreenCells &c, int aStatement);
    // The digits filter of the registration numbers (CH43_18_3KeyPress, CH44_18_3KeyPress).
    static bool CH43_18_3KeyPress(CellModel &aCell, QChar aChar) { return DigitsBackspacePaste(aCell, aChar); }
    static bool CH44_18_3KeyPress(CellModel &aCell, QChar aChar) { return DigitsBackspacePaste(aCell, aChar); }

    int Statement() const { return m_statement; }
    bool Holding() const { return m_holding; }
    // CmbRamez, CmbRamez2, CmbRamez3, CmbChakl.., Mouhafaza1..3, DBCaza1..3.
    CounterpartCombo &Combo(const QString &aName);
    const std::map<QString, CounterpartCombo> &Combos() const { return m_combos; }

    // Each combo shows the item equal to its cell's text (tab included), nothing when none is.
    void Restore(const ScreenCells &c);

    // What the user does: picks an item (aIndex, -1 for none) or types into an editable combo.
    void Pick(ScreenCells &c, const QString &aCombo, int aIndex);
    void Type(ScreenCells &c, const QString &aCombo, const QString &aText);

    // The handlers. A governorate or district change stores the three combos' texts; a legal-form
    // or code change of column k sets the other combo of the column and stores both.
    void GovernorateChange(ScreenCells &c);
    void DistrictChange(ScreenCells &c);
    void LegalFormChange(ScreenCells &c, int aColumn);
    void CodeChange(ScreenCells &c, int aColumn);

    void Mouhafaza3Change(ScreenCells &c) { GovernorateChange(c); }
    void Mouhafaza1Change(ScreenCells &c) { GovernorateChange(c); }
    void Mouhafaza1Select(ScreenCells &c) { GovernorateChange(c); }
    void DBCaza1Change(ScreenCells &c) { DistrictChange(c); }
    void DBCaza1Select(ScreenCells &c) { DistrictChange(c); }
    void CmbChaklChange(ScreenCells &c) { LegalFormChange(c, 1); }
    void CmbChakl2Change(ScreenCells &c) { LegalFormChange(c, 2); }
    void CmbChakl3Change(ScreenCells &c) { LegalFormChange(c, 3); }
    void CmbRamezChange(ScreenCells &c) { CodeChange(c, 1); }
    void CmbRamez2Change(ScreenCells &c) { CodeChange(c, 2); }
    void CmbRamez3Change(ScreenCells &c) { CodeChange(c, 3); }

    static QString LegalFormCombo(int aColumn);
    static QString CodeCombo(int aColumn);
    static QString GovernorateCombo(int aColumn) { return QStringLiteral("Mouhafaza%1").arg(aColumn); }
    static QString DistrictCombo(int aColumn) { return QStringLiteral("DBCaza%1").arg(aColumn); }

private:
    QString Code(int aField, int aColumn) const;

    int m_statement;
    bool m_holding;
    std::map<QString, CounterpartCombo> m_combos;
};

// A screen holding the counterpart page: binds the page's combos to the window's combo boxes,
// restores them at every activation and, on statement 43, swallows every key of the governorate and
// district combos (Mouhafaza3KeyPress).
class CounterpartScreen : public StatementScreen {
    Q_OBJECT
public:
    CounterpartScreen(ScreenDeclaration aDeclaration, int aStatement, bool aHolding, const CellContext &aContext,
                      QWidget *aParent);

    CounterpartPage &Page() { return m_page; }
    // The combos restored from the cells and shown.
    void SetCombos();
    // The activation step of the screens' declarations: a window without the page is left alone.
    static void SetCombosOf(StatementScreen &aScreen) {
        if (auto *screen = qobject_cast<CounterpartScreen *>(&aScreen)) screen->SetCombos();
    }

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    void ShowCombos();

    CounterpartPage m_page;
    bool m_showing = false;
};

}  // namespace zel
