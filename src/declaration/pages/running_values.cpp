#include "declaration/pages/running_values.h"

namespace zel {

const std::vector<ValueFlow> &RunningValueFlows() {
    static const std::vector<ValueFlow> flows = {
        {"FSumAmountCh11p1_41", {"SH11P1"}, {"SH11P2"}},
        {"FSumAmountCh11p1_1612", {"SH11P1"}, {"SH11P2"}},
        {"FSumAmountCh11p1_42", {"SH11P1"}, {}},
        {"FRpt12_1_110", {"SH12P1"}, {"SH51"}},
        {"FRpt12_1_150", {"SH12P1"}, {"SH51"}},
        {"FRpt12_2_150", {"SH12P2"}, {"SH51"}},
        {"FSumAmount470p1", {"SH12P1"}, {"SH12P1", "SH12P2", "SH14", "SH16P2"}},
        {"FSumAmount9p1", {"SH12P1"}, {"SH12P1", "SH12P2", "SH13"}},
        {"FSumAmount480p1", {"SH12P1"}, {"SH12P1", "SH12P2"}},
        {"FSumAmount1609", {"SH12P1"}, {"SH12P1", "SH12P2", "SH13"}},
        {"FSumAmount390p2", {"SH12P2"}, {"SH13"}},
        {"FSumAmountCh12_400p2", {"SH12P2"}, {"SH12P2", "SH14", "SH16P2"}},
        {"FRpt13_700", {"SH13"}, {"SH13", "SH21", "SH34"}},
        {"FSumAmount13_2", {"SH13"}, {"SH13", "SH20P2"}},
        {"FSumAmount13_6", {"SH13"}, {"SH13", "SH16P2"}},
        {"FSumAmountRpt16_240_3", {"SH16P1"}, {"SH16P1", "SH18P1"}},
        {"FSumAmountRpt16_570", {"SH16P1"}, {"SH16P1", "SH20P2"}},
        {"FSumAmount300_3", {"SH16P1"}, {"SH16P1", "SH16P2", "SH18P1"}},
        {"FSumAmount300_4", {"SH16P1"}, {"SH16P1", "SH16P2"}},
        {"FSumAmount600_3", {"SH16P1"}, {"SH16P1", "SH16P2"}},
        {"FSumAmount600_4", {"SH16P1"}, {"SH16P1", "SH16P2"}},
        {"FSumAmountRpt16_650_3", {"SH16P2"}, {"SH18P2"}},
        {"FSumAmountRpt16p2_800_2", {"SH16P2"}, {"SH18P2"}},
        {"FSumAmountRpt16_840", {"SH16P2"}, {"SH16P2"}},
        {"FSumAmountRpt16_940_3", {"SH16P2"}, {"SH18P1", "SH18P2"}},
        {"FSumAmountRpt16_960_3", {"SH16P2"}, {"SH16P2", "SH18P2"}},
        {"FSumAmountRpt18p1_300_2", {"SH18P1"}, {"SH18P1", "SH18P2"}},
        {"FSumAmountRpt18p1_300_3", {"SH18P1"}, {"SH18P1", "SH18P2"}},
        {"FSumAmountRpt18p1_600_2", {"SH18P1"}, {"SH18P2"}},
        {"FSumAmountRpt18p1_600_3", {"SH18P1"}, {"SH18P2"}},
        {"FSumAmountRpt18p2_880_3", {"SH18P2"}, {"SH18P2", "SH23P2"}},
        {"FSumAmount300_9", {"SH20P1"}, {"SH20P1", "SH20P2"}},
        {"FSumAmount21_190", {"SH21"}, {"SH21", "SH25"}},
        {"FRep_Sh26_210", {"SH26"}, {"SH38"}},

        {"FExportSh20P1", {"SH16P1"}, {"SH20P1"}},
        {"FExportSh20P2", {"SH16P1", "SH20P2"}, {"SH20P2"}},
        {"FExportSh21", {"SH1P3"}, {"SH21", "SH23P1", "SH25"}},
        {"FExportSh23", {"SH1P3", "SH16P2", "SH18P2", "SH21"}, {"SH23P1", "SH23P2"}},
        {"FExportSh25", {"SH1P3", "SH21"}, {"SH25"}},
        {"FExportSh26", {"SH1P3"}, {"SH26"}},
        {"FExportSh29", {"SH13"}, {"SH29"}},
        {"FExportSh31", {"SH1P3"}, {"SH31"}},
        {"FExportSh18", {"SH13"}, {}},
    };
    return flows;
}

#define ZEL_RUNNING_VALUE(name) {#name, &RunningValues::name}
#define ZEL_EXPORT_FLAG(name) {#name, &ExportFlags::name}

const std::vector<RunningValueField> &RunningValueFields() {
    static const std::vector<RunningValueField> fields = {
        ZEL_RUNNING_VALUE(FSumAmountCh11p1_41),     ZEL_RUNNING_VALUE(FSumAmountCh11p1_1612),
        ZEL_RUNNING_VALUE(FSumAmountCh11p1_42),     ZEL_RUNNING_VALUE(FRpt12_1_110),
        ZEL_RUNNING_VALUE(FRpt12_1_150),            ZEL_RUNNING_VALUE(FRpt12_2_150),
        ZEL_RUNNING_VALUE(FSumAmount470p1),         ZEL_RUNNING_VALUE(FSumAmount9p1),
        ZEL_RUNNING_VALUE(FSumAmount480p1),         ZEL_RUNNING_VALUE(FSumAmount1609),
        ZEL_RUNNING_VALUE(FSumAmount390p2),         ZEL_RUNNING_VALUE(FSumAmountCh12_400p2),
        ZEL_RUNNING_VALUE(FRpt13_700),              ZEL_RUNNING_VALUE(FSumAmount13_2),
        ZEL_RUNNING_VALUE(FSumAmount13_6),          ZEL_RUNNING_VALUE(FSumAmountRpt16_240_3),
        ZEL_RUNNING_VALUE(FSumAmountRpt16_570),     ZEL_RUNNING_VALUE(FSumAmount300_3),
        ZEL_RUNNING_VALUE(FSumAmount300_4),         ZEL_RUNNING_VALUE(FSumAmount600_3),
        ZEL_RUNNING_VALUE(FSumAmount600_4),         ZEL_RUNNING_VALUE(FSumAmountRpt16_650_3),
        ZEL_RUNNING_VALUE(FSumAmountRpt16p2_800_2), ZEL_RUNNING_VALUE(FSumAmountRpt16_840),
        ZEL_RUNNING_VALUE(FSumAmountRpt16_940_3),   ZEL_RUNNING_VALUE(FSumAmountRpt16_960_3),
        ZEL_RUNNING_VALUE(FSumAmountRpt18p1_300_2), ZEL_RUNNING_VALUE(FSumAmountRpt18p1_300_3),
        ZEL_RUNNING_VALUE(FSumAmountRpt18p1_600_2), ZEL_RUNNING_VALUE(FSumAmountRpt18p1_600_3),
        ZEL_RUNNING_VALUE(FSumAmountRpt18p2_880_3), ZEL_RUNNING_VALUE(FSumAmount300_9),
        ZEL_RUNNING_VALUE(FSumAmount21_190),        ZEL_RUNNING_VALUE(FRep_Sh26_210),
    };
    return fields;
}

const std::vector<ExportFlagField> &ExportFlagFields() {
    static const std::vector<ExportFlagField> fields = {
        ZEL_EXPORT_FLAG(FExportSh20P1), ZEL_EXPORT_FLAG(FExportSh20P2), ZEL_EXPORT_FLAG(FExportSh21),
        ZEL_EXPORT_FLAG(FExportSh23),   ZEL_EXPORT_FLAG(FExportSh25),   ZEL_EXPORT_FLAG(FExportSh26),
        ZEL_EXPORT_FLAG(FExportSh29),   ZEL_EXPORT_FLAG(FExportSh31),   ZEL_EXPORT_FLAG(FExportSh18),
    };
    return fields;
}

#undef ZEL_RUNNING_VALUE
#undef ZEL_EXPORT_FLAG

}  // namespace zel
