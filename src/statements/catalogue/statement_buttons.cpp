#include "statements/catalogue/statement_buttons.h"

#include "statements/catalogue/statement_catalogue.h"

namespace zel {

namespace {

constexpr std::array<const char *, kStatementButtonCount> kButtonNames = {
    "BtnCH1",  "BtnCh11", "BtnCH12", "BtnCH13", "BtnCH14", "BtnCH16", "BtnCh18", "BtnCH20",
    "BtnCH21", "BtnCH22", "BtnCH23", "BtnCH25", "BtnCH26", "BtnCH29", "BtnCH30", "BtnCH31",
    "BtnCh32", "BtnCH33", "BtnCH34", "BtnCH35", "BtnCH37", "BtnCH38", "BtnCH39", "BtnCH41",
    "BtnCH42", "BtnCH43", "BtnCH44", "BtnCH46", "BtnCH47", "BtnCH48", "BtnCH50", "BtnCH51",
    "BtnCH52", "BtnCH53", "BtnCH54", "BtnCH55", "BtnCH56", "BtnCH57", "BtnCH58"};

}  // namespace

int StatementButtonSlot(int aStatement) {
    for (int i = 0; i < kStatementButtonCount; ++i)
        if (kStatementButtonNumbers[i] == aStatement) return i;
    return -1;
}

const char *StatementButtonName(int aStatement) {
    const int slot = StatementButtonSlot(aStatement);
    return slot < 0 ? "" : kButtonNames[slot];
}

QString StatementButtonDesignCaption(int aStatement) {
    if (StatementButtonSlot(aStatement) < 0) return {};
    QString caption = QStringLiteral("ش ") + QString::number(aStatement);
    // The designed captions of 16 and 18 carry a trailing blank.
    if (aStatement == 16 || aStatement == 18) caption += QLatin1Char(' ');
    return caption;
}

StatementButtonStates statementButtonStates(QChar aCompanyType, bool aAmended) {
    StatementButtonStates states;
    const std::optional<StatementFamily> family = StatementCatalogue::FamilyOf(aCompanyType);
    for (int i = 0; i < kStatementButtonCount; ++i) {
        StatementButtonState &button = states.Buttons[i];
        button.Statement = kStatementButtonNumbers[i];
        if (!family) continue;  // type M: every button enabled, captions kept
        QString caption = StatementCatalogue::FamilyLetter(*family);
        if (*family == StatementFamily::H) caption += QLatin1Char(' ');
        caption += QString::number(button.Statement);
        if (aAmended) caption += QStringLiteral("/ت");
        button.Caption = caption;
        // Button 1 opens no screen for a sole establishment.
        button.Enabled = StatementCatalogue::IndexOf(button.Statement, *family) >= 0 &&
                         !(aCompanyType == QLatin1Char('A') && button.Statement == 1);
    }
    states.PartnersBtnVisible = !family || *family == StatementFamily::F || *family == StatementFamily::A;
    return states;
}

}  // namespace zel
