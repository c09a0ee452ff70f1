#include "partners/f14_computation.h"

namespace zel {

namespace {

// The lines a branch sets to 0 and stores, and its entered lines that the other branch locks.
const std::set<int> kProfitLines = {200, 210, 220, 230, 240, 250, 260, 270, 340};
const std::set<int> kProfitEntered = {210, 220, 250, 260};
const std::set<int> kLossLines = {280, 290, 300, 310, 320, 330};
const std::set<int> kLossEntered = {280, 290, 320};

TAmount Of(const F14Amounts &aAmounts, int aLine) {
    const auto it = aAmounts.find(aLine);
    return it == aAmounts.end() ? TAmount() : it->second;
}

}  // namespace

const std::vector<F14Line> &F14Lines() {
    static const std::vector<F14Line> lines = {
    {120, "F14_3", "إجمالي إيرادات الرواتب والأجور والتعاقد", F14Kind::Entered},
    {140, "F14_5", "مجموع الضرائب المحتسبة بدون تنزيل عائلي", F14Kind::Entered},
    {150, "F14_6", "الضرائب المقتطعة", F14Kind::Entered},
    {160, "F14_160", "الرصيد المتوجب دفعه ", F14Kind::Entered},
    {170, "F14_7", "(مجموع الأرباح (الخسائر) من شركات الأشخاص (الربح الحقيقي", F14Kind::Entered},
    {180, "F14_8", "(مجموع أرباح (خسائر) المؤسسات الفردية (الربح الحقيقي", F14Kind::Entered},
    {190, "F14_9", "إجمالي الأرباح (الخسائر) من شركات الأشخاص والمؤسسات الفردية (الربح الحقيقي)", F14Kind::Computed},
    {200, "F14_10", "(ربح الدورة المالية الحالية (ينقل من السطر 190 ", F14Kind::Computed},
    {210, "F14_11", "ينزل : خسارة ناتجة عن التفرغ عن أصول رأسمالية قابلة للإستهلاك", F14Kind::Entered},
    {220, "F14_12", "عجز إيرادي مدور كما في أول السنة المالية ", F14Kind::Entered},
    {230, "F14_13", "النتيجة ربح ", F14Kind::Computed},
    {240, "F14_14", "أو عجز باق", F14Kind::Computed},
    {250, "F14_15", "ينزل من العجز الباقي : أرباح إعادة التخمين المستخدمة في إطفاء عجز مدور", F14Kind::Entered},
    {260, "F14_16", "صافي أرباح التفرغ عن أصول رأسمالية المستخدمة في إطفاء عجز مدور", F14Kind::Entered},
    {270, "F14_17", "(رصيد العجز المدور للسنة القادمة (بعد تنزيل العجز الساقط بمرور الزمن كما في البيان ف21 الخانة 150", F14Kind::Computed},
    {280, "F14_18", "عجز إيرادي مدور كما في أول السنة المالية", F14Kind::Entered},
    {290, "F14_19", "ينزل : أرباح إعادة التخمين المستخدمة في إطفاء عجز مدور", F14Kind::Entered},
    {300, "F14_20", "(يضاف : خسارة الدورة المالية الحالية (ينقل من السطر 190 ", F14Kind::Computed},
    {310, "F14_21", "مجموع العجز والخسائر", F14Kind::Computed},
    {320, "F14_22", "ينزل : صافي أرباح التفرغ عن أصول رأسمالية المستخدمة في إطفاء عجز مدور", F14Kind::Entered},
    {330, "F14_23", "(رصيد العجز المدور للسنة القادمة (بعد تنزيل العجز الساقط بمرور الزمن كما في البيان ف21 الخانة 150", F14Kind::Computed},
    {340, "F14_24", "(ربح من المؤسسات الفردية/شركات الأشخاص (الربح الحقيقي) (ينقل من السطر 230", F14Kind::Computed},
    {350, "F14_25", "يضاف : أرباح من إيرادات على طريقة الربح القطوع", F14Kind::Entered},
    {360, "F14_26", "يضاف : أرباح من إيرادات أشغال عامة خاضعة على طريقة الربح المقطوع", F14Kind::Entered},
    {365, "F14_365", "أرباح مقدرة ", F14Kind::Entered},
    {370, "F14_27", "اجمالي الأرباح", F14Kind::Computed},
    {380, "F14_28", "ينزل : تنزيلات عائلية", F14Kind::Entered},
    {390, "F14_29", "تنزيلات اخرى", F14Kind::Entered},
    {400, "F14_30", "مجموع الأرباح الخاضعة للضريبة", F14Kind::Computed},
    {410, "F14_31", " أرباح إعادة التخمين المستخدمة لأغراض غير إطفاء عجز مدور", F14Kind::Entered},
    {420, "F14_32", "رصيد إرباح التفرغ عن أصول رأسمالية ", F14Kind::Entered},
    {430, "F14_33", "مجموع أرباح التحسين الخاضعة للضريبة ", F14Kind::Computed},
    {440, "F14_34", "الضريبة المتوجبة على الأرباح التجارية  والصناعية وغير التجارية", F14Kind::Entered},
    {442, "F14_442", "ينزل: إعفاءات خاصة وضربية المادة 51 من القانون رقم 2003/497", F14Kind::Entered},
    {445, "F14_445", "رصيد الضريبة المتوجبة على أرباح الباب الأول", F14Kind::Computed},
    {450, "F14_35", "الضريبة المتوجبة على أرباح التحسين", F14Kind::Entered},
    {460, "F14_36", "الضريبة المتوجبة على غير المقيمين (مواد 41، 42، 43)", F14Kind::Entered},
    {465, "F14_465", "إجمالي الضرائب المتوجبة", F14Kind::Computed},
    {470, "F14_37", "(مجموع الضرائب المدفوعة (باب أول", F14Kind::Entered},
    {480, "F14_38", "غرامة تحقق على ضريبة الارباح التجارية وغير التجارية", F14Kind::Entered},
    {490, "F14_39", "غرامة تحقق على ضريبة ربح التحسين", F14Kind::Entered},
    {500, "F14_40", "غرامة تحقق على ضريبة غير المقيمين", F14Kind::Entered},
    {510, "F14_45", "إجمالي غرامات التحقق", F14Kind::Computed},
    {515, "F14_515", "مجموع غرامات التحقق المدفوعة", F14Kind::Entered},
    {520, "F14_520", "الرصيد المتوجب دفعه عن الرواتب والأجور", F14Kind::Entered},
    {530, "F14_530", "رصيد الضريبة المتوجب دفعه / إسترداده", F14Kind::Entered},
    {540, "F14_540", "رصيد الغرامة المتوجب دفعه / إسترداده", F14Kind::Entered},
    };
    return lines;
}

QString F14Code(int aLine) {
    for (const F14Line &line : F14Lines())
        if (line.Number == aLine) return QString::fromLatin1(line.Code);
    return {};
}

TAmount F14ScreenResult::ValueOf(int aLine, const F14Amounts &aEntered) const {
    if (StoredZero.count(aLine)) return {};
    if (const auto it = Shown.find(aLine); it != Shown.end()) return it->second;
    return Of(aEntered, aLine);
}

F14ScreenResult F14Computation::Screen(const F14Amounts &aEntered) {
    const auto e = [&aEntered](int aLine) { return Of(aEntered, aLine); };
    F14ScreenResult r;
    const TAmount a = e(170) + e(180);
    r.Shown[190] = a;
    r.Profit = a > TAmount();
    TAmount profit340;
    if (r.Profit) {
        r.Shown[200] = a;
        const TAmount d = a + e(210) + e(220);
        TAmount remaining240;
        if (d > TAmount()) {
            r.Shown[230] = d;
            r.StoredZero.insert(240);
        } else {
            r.StoredZero.insert(230);
            r.Shown[240] = d;
            remaining240 = d;
        }
        r.Shown[270] = remaining240 + e(250) + e(260);
        r.StoredZero.insert(kLossLines.begin(), kLossLines.end());
        r.Editable = kProfitEntered;
        r.ReadOnly = kLossEntered;
        profit340 = d > TAmount() ? d : TAmount();
        r.Shown[340] = profit340;
    } else {
        r.Shown[300] = a;
        r.StoredZero.insert(kProfitLines.begin(), kProfitLines.end());
        r.Editable = kLossEntered;
        r.ReadOnly = kProfitEntered;
        r.Shown[310] = e(280) + e(290) + a;
        r.Shown[330] = e(320) + r.Shown[310];
    }
    r.Shown[370] = profit340 + e(350) + e(360) + e(365);
    r.Shown[400] = e(380) + e(390) + r.Shown[370];
    r.Shown[430] = e(410) + e(420);
    r.Shown[445] = e(440) - e(442);
    r.Shown[465] = r.Shown[445] + e(450) + e(460);
    r.Shown[510] = e(480) + e(490) + e(500);
    return r;
}

const std::vector<int> &F14Computation::LayoutLines() {
    static const std::vector<int> lines = {190, 200, 230, 240, 270, 300, 310, 330, 340, 370, 400, 430, 445, 465, 510};
    return lines;
}

TAmount F14Computation::LayoutValue(int aLine, const std::function<TAmount(int)> &p) {
    const TAmount zero;
    const bool profit = aLine != 190 && p(190) > zero;
    switch (aLine) {
    case 190: return p(170) + p(180);
    case 200: return profit ? p(190) : zero;
    case 230: {
        const TAmount d = p(200) + p(210) + p(220);
        return profit && d > zero ? d : zero;
    }
    case 240: {
        const TAmount d = p(200) + p(210) + p(220);
        return profit && d < zero ? d : zero;
    }
    case 270: return profit ? p(240) + p(250) + p(260) : zero;
    // The loss lines at 190 <= 0, as on the screen: a result of exactly 0 still carries the
    // deficit brought forward to the next year.
    case 300: return profit ? zero : p(190);
    case 310: return profit ? zero : p(280) + p(290) + p(300);
    case 330: return profit ? zero : p(310) + p(320);
    case 340: return profit ? p(230) : zero;
    case 370: return p(340) + p(350) + p(360) + p(365);
    case 400: return p(380) + p(390) + p(370);
    case 430: return p(410) + p(420);
    case 445: return p(440) - p(442);
    case 465: return p(445) + p(450) + p(460);
    case 510: return p(480) + p(490) + p(500);
    default: return zero;
    }
}

F14Amounts F14Computation::Layout(const F14Amounts &aEntered) {
    F14Amounts printed;
    for (const F14Line &line : F14Lines())
        if (line.Kind == F14Kind::Entered) printed[line.Number] = Of(aEntered, line.Number);
    F14Amounts computed;
    for (int line : LayoutLines()) {
        computed[line] = LayoutValue(line, [&printed](int aLine) { return Of(printed, aLine); });
        printed[line] = computed[line];
    }
    return computed;
}

}  // namespace zel
