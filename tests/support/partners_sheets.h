#pragma once
// Two small balanced companies whose partners' current accounts carry their balance sheets: a capital
// company numbering them under the template chart's 451DB and 451CR, and a partnership numbering its
// partners, reserves, provisions and long-term debts under classes of its own (450, 110, 150, 160), each
// with the template account it stands for.
// The same accounts in the working year and the year before.

namespace zel::test {

struct SheetAccount {
    const char *code;
    const char *templ;
    double amount;  // a debit balance, or a credit balance when negative

    // The movement and balance on each side.
    double Debit() const { return amount > 0 ? amount : 0; }
    double Credit() const { return amount < 0 ? -amount : 0; }
};

// Statement 11: partners 800 (line 500) and 500 (line 710), both totals 800.
inline constexpr SheetAccount kCapitalPartners[] = {
    {"4511", "451DB", 800}, {"4512", "451CR", -500}, {"1011", "101", -300}};

// Statement 11: partners 800 and 500, reserves 200, provisions 70, debts 30, both totals 1,400.
inline constexpr SheetAccount kPartnershipAccounts[] = {
    {"5301", "530", 600},   {"4501", "451DB", 800}, {"4502", "451CR", -500}, {"1011", "101", -600},
    {"1101", "119", -200},  {"1501", "151", -70},   {"1601", "168", -30}};

}  // namespace zel::test
