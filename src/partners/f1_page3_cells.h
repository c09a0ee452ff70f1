#pragma once
// The cells of page 3 of the personal declaration ف 1 (the results subject to income tax), shared
// by its entry screen TFP1_3 and its layout TFPartnersF1P3: the eleven column totals and the four
// sections of four lines. Both sides take a total's operands from F13Totals, so the screen and the
// printed page cannot add different cells.

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace zel {

// One column total: its cell and the four line cells it adds.
struct F13Total {
    const char *Total;
    std::array<const char *, 4> Operands;
};

// In the order the layout's Sum1 to Sum11 print them.
inline constexpr std::array<F13Total, 11> F13Totals{{
    {"F13_25", {"F13_4", "F13_10", "F13_16", "F13_22"}},
    {"F13_26", {"F13_5", "F13_11", "F13_17", "F13_23"}},
    {"F13_27", {"F13_6", "F13_12", "F13_18", "F13_24"}},
    {"F13_48", {"F13_30", "F13_35", "F13_40", "F13_45"}},
    {"F13_49", {"F13_31", "F13_36", "F13_41", "F13_46"}},
    {"F13_50", {"F13_32", "F13_37", "F13_42", "F13_47"}},
    {"F13_71", {"F13_53", "F13_58", "F13_63", "F13_68"}},
    {"F13_72", {"F13_54", "F13_59", "F13_64", "F13_69"}},
    {"F13_73", {"F13_55", "F13_60", "F13_65", "F13_70"}},
    {"F13_99", {"F13_76", "F13_80", "F13_93", "F13_97"}},
    {"F13_100", {"F13_77", "F13_90", "F13_94", "F13_98"}},
}};

// The operands of a total as codes.
QStringList F13OperandsOf(const F13Total &aTotal);

// An amount column of a section: its printed number, its heading lines and either a total of
// F13Totals (its operands are the column's four cells) or, for section أ's share column, its own
// four cells and no total.
struct F13Column {
    int Number;
    QStringList Heading;
    int Total;  // index into F13Totals; -1: no total
    std::array<const char *, 4> OwnCells{};

    QString CellOf(int aLine) const;  // aLine 0 to 3
    QString TotalCode() const;        // empty without a total
};

struct F13Section {
    QString Title;
    QStringList NameHeading, RegistrationHeading;
    std::array<int, 4> Lines;
    int TotalLine;
    std::array<const char *, 4> Names, Registrations;
    std::vector<F13Column> Columns;
};

const std::vector<F13Section> &F13Sections();

// The twelve amount cells of section أ's columns 4 to 6, which recompute the totals on every change.
QStringList F13SectionAChangeCells();

}  // namespace zel
