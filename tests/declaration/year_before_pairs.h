#pragma once
// The lines of the pages of statements 11, 12 and 16 that a year files twice: once as the working year,
// and the next year as its year before. Each pair is (working-year line, year-before line).

#include <utility>
#include <vector>

#include "declaration/pages/export_sh11p1.h"

namespace zel::test::year_before {

// A line of a page: an amount line (FC) or a cell line (FCG).
struct Loc {
    bool amount;
    int line;
};
constexpr Loc A(int aLine) { return {true, aLine}; }
constexpr Loc C(int aLine) { return {false, aLine}; }

struct PagePairs {
    const char *page;
    // (working-year line, year-before line) of the rows the page writes once per year; totals whose
    // two columns are built from different terms or from running values of other pages are left out.
    std::vector<std::pair<Loc, Loc>> lines;
};

// Page 1 of statement 11 is one table: each row's net (5) and its previous year (6).
inline PagePairs Sh11p1() {
    PagePairs p{"SH11P1", {}};
    for (int i = 0; i < int(Sh11p1Rows().size()); ++i) {
        const Sh11p1Line net = Sh11p1LineOf(i, kSh11p1Net), previous = Sh11p1LineOf(i, kSh11p1Previous);
        p.lines.push_back({{net.Amount, net.Line}, {previous.Amount, previous.Line}});
    }
    return p;
}

inline std::vector<PagePairs> Pages() {
    std::vector<PagePairs> pages = {Sh11p1()};
    const std::vector<PagePairs> fixed = {
        {"SH11P2",
         {{A(42), C(1502)},   {A(43), C(1504)},   {A(44), A(66)},     {A(45), C(1508)},   {A(46), A(67)},
          {A(47), A(68)},     {A(48), C(1514)},   {A(54), C(1516)},   {A(55), C(1518)},   {A(56), C(1520)},
          {A(57), C(1522)},   {C(1523), C(1524)}, {C(1525), C(1526)}, {C(1527), C(1528)}, {C(1529), C(1530)},
          {C(1531), C(1532)}, {C(1533), C(1534)}, {C(1535), C(1536)}, {C(1537), C(1538)}, {C(1539), C(1540)},
          {C(1541), C(1542)}, {C(1543), C(1544)}, {A(58), C(1546)},   {A(59), C(1548)},   {A(63), C(1550)},
          {A(64), C(1552)}}},
        {"SH12P1",
         {{A(1), C(1506)},    {A(2), C(1509)},    {A(3), C(1512)},    {C(1502), C(1503)}, {C(1514), C(1515)},
          {A(4), C(1518)},    {A(5), C(1521)},    {C(1523), C(1524)}, {A(6), C(1527)},    {C(1528), C(1530)},
          {A(7), C(1533)},    {C(1538), C(1539)}, {C(1540), C(1542)}, {C(1543), C(1545)}, {C(1546), C(1548)},
          {C(1553), C(1554)}, {C(1555), C(1557)}, {C(1558), C(1560)}, {C(1561), C(1563)}, {C(1567), C(1569)},
          {C(1570), C(1572)}, {C(1573), C(1575)}, {C(1576), C(1578)}, {C(1579), C(1581)}, {C(1582), C(1584)},
          {C(1585), C(1587)}, {C(1588), C(1590)}, {A(10), C(1599)},   {C(1600), C(1602)}, {C(1603), C(1605)},
          {C(1612), C(1614)}, {C(1565), C(1566)}, {C(1592), C(1593)}, {C(1607), C(1608)}, {A(9), C(1596)},
          {C(1609), C(1611)}, {C(1615), C(1617)}, {A(8), C(1536)},    {C(1549), C(1551)}}},
        {"SH12P2",
         {{C(1501), C(1503)}, {C(1505), C(1506)}, {C(1507), C(1509)}, {C(1510), C(1512)}, {C(1513), C(1515)},
          {C(1520), C(1521)}, {C(1522), C(1524)}, {C(1525), C(1527)}, {C(1528), C(1530)}, {C(1531), C(1533)},
          {C(1535), C(1536)}, {C(1537), C(1539)}, {C(1540), C(1542)}, {C(1543), C(1545)}, {C(1547), C(1548)},
          {A(4), C(1578)},    {C(1552), C(1554)}, {C(1555), C(1557)}, {C(1558), C(1560)}, {C(1561), C(1563)},
          {C(1564), C(1566)}, {C(1567), C(1569)}, {C(1570), C(1572)}, {C(1579), C(1581)}, {C(1582), C(1584)},
          {C(1585), C(1587)}, {C(1517), C(1518)}, {C(1550), C(1551)}, {C(1574), C(1575)}, {C(1589), C(1590)},
          {C(1591), C(1593)}, {C(1594), C(1596)}}},
    };
    pages.insert(pages.end(), fixed.begin(), fixed.end());
    // Statement 16: the declaration year in amount lines, the year before in cell lines.
    const std::pair<const char *, std::vector<std::pair<int, int>>> sh16[] = {
        {"SH16P1",
         {{1, 1501},  {2, 1502},  {3, 1503},  {4, 1504},  {7, 1506},  {8, 1507},  {9, 1508},  {10, 1509}, {11, 1510},
          {14, 1512}, {15, 1514}, {16, 1516}, {17, 1517}, {18, 1518}, {19, 1519}, {20, 1520}, {21, 1521}, {22, 1522},
          {23, 1523}, {24, 1524}, {25, 1525}, {26, 1526}, {27, 1527}, {28, 1529}, {39, 1531}, {40, 1535}, {41, 1536},
          {42, 1537}, {43, 1538}, {44, 1539}, {45, 1540}, {46, 1541}, {47, 1542}, {54, 1544}, {55, 1545}, {56, 1546},
          {57, 1547}, {58, 1548}, {61, 1549}, {62, 1550}, {63, 1551}, {64, 1553}}},
        {"SH16P2",
         {{69, 1502},  {70, 1504},  {71, 1506},  {73, 1507},  {76, 1509},  {77, 1510},  {78, 1511},  {79, 1512},
          {80, 1513},  {81, 1514},  {82, 1515},  {83, 1516},  {90, 1518},  {91, 1519},  {92, 1520},  {93, 1521},
          {94, 1522},  {95, 1523},  {96, 1524},  {97, 1525},  {103, 1526}, {104, 1527}, {105, 1528}, {106, 1529},
          {107, 1530}, {109, 1532}, {110, 1533}, {111, 1534}, {112, 1536}, {113, 1537}, {114, 1538}, {115, 1539},
          {122, 1541}, {75, 1508}, {121, 1540}, {123, 1542}}},
    };
    for (const auto &[page, lines] : sh16) {
        PagePairs p{page, {}};
        for (const auto &[current, previous] : lines) p.lines.push_back({A(current), C(previous)});
        pages.push_back(std::move(p));
    }
    return pages;
}

// The pages that hold them.
inline const char *const kShPages[] = {"SH11P1", "SH11P2", "SH12P1", "SH12P2", "SH16P1", "SH16P2"};

}  // namespace zel::test::year_before
