#pragma once
// Balanced trial balances of every company type for statement 11, each touching every account that a
// line of its family's form reads, with the template account each sub-account stands for: a capital or
// holding company numbers on the template chart (premiums and reserves included); a partnership (and a
// lump-sum taxpayer) numbers its partners both ways (4511 and 4501 under 451DB) and its provisions and
// debts under classes of its own, and has no premiums or reserves, which its form has no line for, nor
// has a sole establishment, which has no partners either; an exempt establishment fills its shortened
// sheet. The year before holds each amount twice.

#include <iterator>
#include <vector>

#include "support/partners_sheets.h"

namespace zel::test {

struct FamilySheet {
    char type;
    std::vector<SheetAccount> accounts;  // the working year
    double total;                        // 600 = 790 of the working year; twice that the year before
};

inline const std::vector<FamilySheet> &FamilySheets() {
    static const std::vector<FamilySheet> sheets = [] {
        // The lines every family but the exempt one shares: assets with their depreciation and
        // provisions, equity but the reserves, payables, banks, and a result of 2,000.
        const SheetAccount shared[] = {
            {"2111", "211", 1000}, {"2811", "281", -200}, {"2211", "221", 5000}, {"2821", "282", -1500},
            {"2511", "251", 700},  {"2951", "295", -100}, {"2701", "270", 300},  {"3111", "311", 400},
            {"3911", "391", -50},  {"3311", "331", 200},  {"3511", "351", 150},  {"3701", "370", 250},
            {"4091", "409", 60},   {"4111", "411", 900},  {"4911", "491", -90},  {"4281", "428", 80},
            {"4381", "438", 40},   {"4411", "441", 30},   {"4421", "442", 20},   {"4491", "449", 10},
            {"4681", "468", 70},   {"4961", "496", -7},   {"4691", "469", 15},   {"4711", "471", 25},
            {"5011", "501", 120},  {"5901", "590", -20},  {"5121", "512", 800},  {"5301", "530", 60},
            {"5801", "580", 5},    {"1031", "103", -200}, {"1411", "141", -150},
            {"4191", "419", -70},  {"4011", "401", -600}, {"4211", "421", -90},  {"4311", "431", -60},
            {"4412", "441", -35},  {"4422", "442", -45},  {"4431", "443", -25},  {"4451", "445", -40},
            {"4611", "461", -30},  {"4651", "465", -20},  {"4731", "473", -55},  {"5191", "519", -300},
            {"6011", "601", 500},  {"7011", "701", -2500},
        };
        const auto with = [&shared](std::initializer_list<SheetAccount> aOwn) {
            std::vector<SheetAccount> all(std::begin(shared), std::end(shared));
            all.insert(all.end(), aOwn);
            return all;
        };
        // Capital and holding companies: reserves, carried-forward results, the depreciation of the
        // revaluation differences (287, column 2 of line 400) and the partners on the template's codes.
        const std::vector<SheetAccount> capital =
            with({{"1011", "101", -2238}, {"1021", "102", -300}, {"1111", "111", -400}, {"1211", "121", -100}, {"1511", "151", -250},
                  {"1611", "161", -1500}, {"2871", "", -30},     {"4511", "451DB", 800}, {"4591", "459", 100},
                  {"4951", "495", -40},   {"4512", "451CR", -500}, {"4531", "453", -60}, {"4551", "455", -30}});
        const std::vector<SheetAccount> partners =
            with({{"1011", "101", -3168}, {"1501", "151", -250}, {"1601", "168", -1500},
                  {"4511", "451DB", 800}, {"4501", "451DB", 300}, {"4591", "459", 100}, {"4951", "495", -40},
                  {"4512", "451CR", -500}, {"4502", "451CR", -200}, {"4531", "453", -60}, {"4551", "455", -30}});
        const std::vector<SheetAccount> sole =
            with({{"1011", "101", -2798}, {"1511", "151", -250}, {"1611", "161", -1500}});
        const std::vector<SheetAccount> exempt = {
            {"2111", "211", 1000}, {"2211", "221", 2000}, {"2231", "223", 500},   {"2241", "224", 300},
            {"2251", "225", 200},  {"2261", "226", 100},  {"2511", "251", 700},   {"4281", "428", 80},
            {"4381", "438", 40},   {"4681", "468", 70},   {"5011", "501", 120},   {"5121", "512", 800},
            {"5101", "", 50},      {"5301", "530", 60},   {"1011", "101", -3520}, {"1091", "109", -100},
            {"1301", "130", -500}, {"1621", "162", -1000}, {"1681", "168", -300}, {"4211", "421", -90},
            {"4311", "431", -60},  {"4031", "403", -40},  {"4631", "463", -20},   {"4451", "445", -40},
            {"4551", "455", -30},  {"4651", "465", -20},  {"5191", "519", -300},
        };
        return std::vector<FamilySheet>{{'C', capital, 9098}, {'H', capital, 9098}, {'B', partners, 9428},
                                        {'A', sole, 8268},    {'M', partners, 9428}, {'J', exempt, 6020}};
    }();
    return sheets;
}

// A partnership numbering its partners' current account on the template chart: 4511 under 451DB.
inline constexpr SheetAccount kPartnershipOnTemplateCodes[] = {
    {"4511", "451DB", 800}, {"3101", "311", 1000}, {"1011", "101", -1800}};

}  // namespace zel::test
