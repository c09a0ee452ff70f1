#pragma once
// A company definition with a value away from its default in every kind of field, in the form the
// reader gives them.

#include "app/company/definition_lists.h"
#include "core/company/company_definition.h"
#include "reference/cadastral_areas.h"
#include "reference/districts.h"
#include "reference/regions.h"

namespace zel::test {

inline ComboChoice Item(const QStringList &aItems, int aIndex) { return {aIndex, aItems.at(aIndex)}; }

// A definition as the form holds it after reading a file: every value in the form the reader gives.
inline CompanyDefinition Filled() {
    CompanyDefinition d;
    d.DBCode = "ACME";
    d.CompName = "شركة أكمي  ";  // trailing blanks are kept
    d.CmbCompType = 2;
    d.DBRegist = "123456";
    d.MOFUserID = "mof-1";
    d.DBMalieh = Item(MaliehItems(), 8);
    d.DBRegMalieh = "بيروت";
    d.DBRef = "Acme";
    d.DBNation = "لبنانية";
    d.CmbRamez = Item(RamezItems(), 6);
    d.CmbChakl = Item(ChaklItems(), 6);
    d.DBMouhafaza = Item(GovernorateNames(), 1);
    d.DBCaza = Item(DistrictNames(1), 2);
    d.DBRegion = Item(RegionNames(Address::HeadOffice, 1, 2), 5);
    d.MINTAKAIKARIYA = Item(CadastralAreaNames(Address::HeadOffice, 1, 2), 3);
    d.DBRue = "الحمراء";
    d.IKARNUMBER = "1234";
    d.IKARKISSIM = "12";
    d.DBEtage = "-1";
    d.DBFax = "01-234567";
    d.DBPhone1 = "03-111222";
    d.MAINPBOX = "11-22";
    d.DBMouhafaza1 = Item(GovernorateNames(), 2);
    d.DBCasa1 = Item(DistrictNames(2), 1);
    d.DBReg1 = Item(RegionNames(Address::Notification, 2, 1), 0);
    d.MINTAKAIKARIYA2 = Item(CadastralAreaNames(Address::Notification, 2, 1), 1);
    d.DBScndTel1 = "06-123456";
    d.EMAIL2 = "x@y.lb";
    d.ActPerc1 = "60";
    d.GrossRadio = d.DetailRadio = true;
    d.WholePerc = "30";
    d.TrueShare = true;
    d.NoShare = false;
    d.LastTasRadio = true;
    d.NotLastTasRadio = false;
    d.MergeRd = true;
    d.otherRD = false;
    d.RdInvestYes = true;
    d.RdInvestNo = false;
    d.OwnerTel = "01-234 567";
    d.RdBtn11 = false;
    d.RdBtn16 = true;
    d.Tahdirtel = "70-123456";
    d.ProgName = "Zelvana";
    d.currency = 146;
    d.CounterValue = "89500";
    return d;
}

// A filled definition that passes the save check of every company type once the accounting-program
// identity is set.
inline CompanyDefinition Complete() {
    CompanyDefinition d = Filled();
    d.DBMnRef = d.DBMnName = d.TahdirName = d.DBRepName = d.DBMourakebName = d.BARIDBNAME = "اسم";
    d.DbMnTasjil = d.Tahdirref = d.REPREF = d.MOURAKIBTASJIL = d.DBMKRef = d.BARIDBREF = "123";
    d.DBMandoubTel = d.DBMnFax = d.Tahdirfax = d.DBRepTel = d.DBmourakibTel = d.BARIDTEL = d.BARIDFAX = "01-111111";
    d.DBPhone2 = "01-222222";
    d.DBRuette = d.DBBatiment = d.DBRue1 = d.DBRuette1 = d.DBBat1 = "شارع";
    d.EMAIL = "a@b.lb";
    d.IkarKissimNbr2 = "3";
    d.DBEtage1 = "2";
    d.MAINPBOX = "1122";
    d.IKARNUMBER2 = "5";
    d.DBScndPBox = "7";
    d.MAINACTIVITY = d.DBMainAct1 = "تجارة";
    return d;
}

}  // namespace zel::test
