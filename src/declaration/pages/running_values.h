#pragma once
// What declaration pages hand to pages later in the same export: amounts one page computes and
// another checks against, and flags that force a referred page into the export (and keep it in the
// saved file). Both belong to one export and start cleared: a reader whose writer page is not built
// in this export reads 0, never a value of an earlier export.

#include <QString>
#include <QStringList>
#include <vector>

#include "core/values/amount.h"

namespace zel {

struct RunningValues {
    TAmount FSumAmountCh11p1_41;    // SH11P1: box 600 (5) of statement 11
    TAmount FSumAmountCh11p1_1612;  // SH11P1: box 600 (6)
    TAmount FSumAmountCh11p1_42;    // SH11P1; read by no page
    TAmount FRpt12_1_110;           // SH12P1: box 110 (3)
    TAmount FRpt12_1_150;           // SH12P1: box 150 (3)
    TAmount FRpt12_2_150;           // SH12P2: box 150 (4)
    TAmount FSumAmount470p1;
    TAmount FSumAmount9p1;
    TAmount FSumAmount480p1;
    TAmount FSumAmount1609;
    TAmount FSumAmount390p2;
    TAmount FSumAmountCh12_400p2;
    TAmount FRpt13_700;  // SH13: box 700, the taxable result
    TAmount FSumAmount13_2;
    TAmount FSumAmount13_6;
    TAmount FSumAmountRpt16_240_3;
    TAmount FSumAmountRpt16_570;
    TAmount FSumAmount300_3;
    TAmount FSumAmount300_4;
    TAmount FSumAmount600_3;
    TAmount FSumAmount600_4;
    TAmount FSumAmountRpt16_650_3;
    TAmount FSumAmountRpt16p2_800_2;  // SH16P2: box 830 (3)
    TAmount FSumAmountRpt16_840;
    TAmount FSumAmountRpt16_940_3;
    TAmount FSumAmountRpt16_960_3;
    TAmount FSumAmountRpt18p1_300_2;
    TAmount FSumAmountRpt18p1_300_3;
    TAmount FSumAmountRpt18p1_600_2;
    TAmount FSumAmountRpt18p1_600_3;
    TAmount FSumAmountRpt18p2_880_3;
    TAmount FSumAmount300_9;   // SH20P1: line 300, column 9
    TAmount FSumAmount21_190;  // SH21: box 190
    TAmount FRep_Sh26_210;     // SH26: box 210

    void ResetForExport() { *this = RunningValues(); }
};

struct ExportFlags {
    bool FExportSh20P1 = false;
    bool FExportSh20P2 = false;
    bool FExportSh21 = false;
    bool FExportSh23 = false;  // SH23P1 and SH23P2
    bool FExportSh25 = false;
    bool FExportSh26 = false;
    bool FExportSh29 = false;
    bool FExportSh31 = false;
    bool FExportSh18 = false;  // set by SH13, read by nothing

    void ResetForExport() { *this = ExportFlags(); }
};

// Who writes and who reads one running value or flag, by page code. A flag's readers are the pages
// it selects and the pages that test it. The template must list every writer before its readers.
struct ValueFlow {
    QString Name;
    QStringList Writers;
    QStringList Readers;
};

// Every running value and flag with its pages.
const std::vector<ValueFlow> &RunningValueFlows();

// The running values by name, for the checks over all of them.
struct RunningValueField {
    const char *Name;
    TAmount RunningValues::*Field;
};
const std::vector<RunningValueField> &RunningValueFields();

struct ExportFlagField {
    const char *Name;
    bool ExportFlags::*Field;
};
const std::vector<ExportFlagField> &ExportFlagFields();

}  // namespace zel
