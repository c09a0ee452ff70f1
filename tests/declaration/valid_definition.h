/*
 * Builds a filled-in CompanyDefinition from short made-up values and returns it by value, so a
 * caller can blank or change one field of its copy without touching what the next call returns.
 */
#pragma once
// A company definition that passes every check of the declaration export.
#include <QString>

#include "core/company/company_definition.h"

namespace zel::test {

inline CompanyDefinition ValidDefinition() {
    CompanyDefinition d;
    d.DBCode = "X";
    d.CompName = "Company";
    d.DBRegist = "1234";
    d.MOFUserID = "user";
    d.DBRegMalieh = "r";
    d.DBRef = "ref";
    d.DBNation = "n";
    d.ProgName = "p";
    d.ProgSup = "s";
    d.ProgRegist = "9";
    d.DBMnRef = "m";
    d.DBMnName = "m";
    d.DbMnTasjil = "1";
    // Chained assignments run from right to left, so each field named on the line ends up with the
    // same text.
    d.DBMandoubTel = d.DBMnFax = d.Tahdirtel = d.Tahdirfax = d.DBRepTel = d.DBmourakibTel = "01-234567";
    d.BARIDTEL = d.BARIDFAX = d.DBPhone1 = d.DBPhone2 = d.DBScndTel1 = "01-234567";
    d.TahdirName = "t";
    d.Tahdirref = "1";
    d.DBRepName = "r";
    d.REPREF = "1";
    d.DBMourakebName = "a";
    d.MOURAKIBTASJIL = "1";
    d.DBMKRef = "1";
    d.BARIDBNAME = "b";
    d.BARIDBREF = "1";
    // The braced number and text build the right-hand field, which is then copied to the left one,
    // so both addresses agree.
    d.DBMouhafaza = d.DBMouhafaza1 = {0, QStringLiteral("بيروت")};
    d.DBCaza = d.DBCasa1 = {0, QStringLiteral("بيروت")};
    d.DBRegion = d.DBReg1 = {0, QStringLiteral("region")};
    d.MINTAKAIKARIYA = d.MINTAKAIKARIYA2 = {0, QStringLiteral("area")};
    d.IKARNUMBER = d.IKARNUMBER2 = "12";
    d.IKARKISSIM = d.IkarKissimNbr2 = "3";
    d.DBRue = d.DBRue1 = d.DBRuette = d.DBRuette1 = "street";
    d.DBBatiment = d.DBBat1 = "b";
    d.DBEtage = d.DBEtage1 = "2";
    d.MAINPBOX = d.DBScndPBox = "1100";
    d.EMAIL = d.EMAIL2 = "a@b.c";
    d.DBMainAct1 = "trade";
    d.CmbChakl = {6, QStringLiteral("شركة مساهمة")};
    // Number and text are set separately: here 0 goes with the text "7".
    d.CmbRamez = {0, QStringLiteral("7")};
    return d;
}

}  // namespace zel::test
