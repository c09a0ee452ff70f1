#pragma once
// The partners' register without widgets: the persons of the open company (its partners, or its
// establishments for a lump-sum-profit taxpayer, type M), their declaration years, browse and edit
// modes, and the partner key that the partner cells and the partner layouts read.
//
// The partner key is (CODE of the current row of the register's Partners cursor, the selected
// partner year as text). PartnersRegisterLogic is a CellPartnerProvider: every access reads the
// cursor's current row and the selected year again, so a cell or a layout made once follows the
// register. The partner cells' cursor is the register's own PartnersAccCompnts instance.
//
// The window (TPartnersForm) mirrors this state: it calls the operations below from its handlers
// and shows what they return; nothing here shows a widget, a balloon or a question, except
// DeletePartner, which asks through the prompt service.

#include <QChar>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "statements/cells/cell_context.h"

namespace zel {

class TableCompany;
class TTblPartners;
class TTblPartnersAccCompnt;

// ---- per company type ----

// What a company type gets of the register: the wording of its persons, the screen class behind
// each statement button (a screen registered under that class with RegisterStatementScreen opens;
// none does nothing) and the layouts of its print run, in print order.
struct PartnerTypeInfo {
    QString Person;         // "شريك" or "مؤسسة"
    QString CreateCaption;  // "خلق شريك" / "خلق مؤسسة"
    QString ModifyCaption;
    QString DeleteCaption;
    QString BitBtnF3Caption;  // "تصريح ف3" for M, "تصريح أ49" otherwise
    QString BitBtnF3Screen;   // TFormF3 for M, TFA49 for B, empty (disabled) otherwise
    QStringList PrintedLayouts;
};
PartnerTypeInfo PartnerTypeInfoOf(QChar aCompanyType);

// The statement buttons of the register and the screen class each opens. BitBtnF3 depends on the
// type (PartnerTypeInfo::BitBtnF3Screen).
struct PartnerStatementButton {
    const char *Button;  // BtnF1 ...
    const char *Caption;
    const char *Screen;  // the class whose Ensure routine the button runs
};
const std::vector<PartnerStatementButton> &PartnerStatementButtons();
// The screen a button opens for a company type; empty for an unknown button or none.
QString PartnerScreenOf(const QString &aButton, QChar aCompanyType);

// The partner layout classes, in print order, before the choice by type.
inline const QString kCoverLayout = QStringLiteral("TFPartnFirstPage");
inline const QString kF1Page1Layout = QStringLiteral("TF1Page1");
inline const QString kF1Page2Layout = QStringLiteral("TFPartnersF1P2");
inline const QString kF1Page3Layout = QStringLiteral("TFPartnersF1P3");
inline const QString kF1Page4Layout = QStringLiteral("TRepF1P4Form");
inline const QString kF3Layout = QStringLiteral("TRepF3");
inline const QString kF4Layout = QStringLiteral("TRepF4");
inline const QString kF21Layout = QStringLiteral("TFRepCh21");
inline const QString kF26Layout = QStringLiteral("TPartnRepCH26");
inline const QString kA49Layout = QStringLiteral("TRepCH49");

// ---- control states ----

// The enabled and visible state of every control of the register.
struct PartnerControlStates {
    bool CreateEnabled = false, ModifyEnabled = false, DeleteEnabled = false;
    bool OkVisible = false, CancelVisible = false;
    bool PrintButtonsVisible = false, PrintButtonsEnabled = false;  // OnScreenBtn, OnPrinterBtn
    bool CodeEnabled = false, NameEnabled = false;
    bool YearLabelEnabled = false, YearComboEnabled = false;
    bool NewYearBoxEnabled = false, NewYearBoxVisible = false;  // ChkCreateNewYear
    bool StatementButtonsEnabled = false;  // BtnF1 to BtnF4, BtnF21, BtnF26, BitBtnF4
    bool BitBtnF3Enabled = false;
    bool operator==(const PartnerControlStates &) const = default;
};

// Browse or edit mode and the register's contents decide every control (SetPartnerEditMode and
// DisableEnableBtns as one): editing, the buttons that leave the row are off and OK/Cancel shown;
// browsing, what needs a person needs one, and what needs a year needs a year.
PartnerControlStates PartnerControlStatesOf(bool aEditing, bool aInserting, bool aHasPartners, bool aHasYears,
                                            QChar aCompanyType);

// ---- texts ----

inline const QString kPartnersCaption = QStringLiteral("التصاريح الشخصية");
inline const QString kDeletePartnerQuestion = QStringLiteral("هل فعلاً تريد إلغاء هذا الشريك");
inline const QString kPartnerCodeExists = QStringLiteral("Partner code already exists");
inline const QString kEnterCode = QStringLiteral("الرجاء إدخال الرمز");
inline const QString kEnterPartnerName = QStringLiteral("الرجاء إدخال اسم الشريك");
inline const QString kInvalidYear = QStringLiteral("سنة غير صالحة");
inline const QString kBalloonTitle = QStringLiteral("Warning");
inline const QString kOkCaption = QStringLiteral("موافقة");
inline const QString kCheckCaption = QStringLiteral("تدقيق");

// "موافقة" when both fields hold text, else "تدقيق".
QString OkCaptionOf(const QString &aCode, const QString &aName);

enum class PartnerEntryCheck { Passed, NoCode, NoName };
PartnerEntryCheck CheckPartnerEntry(const QString &aCode, const QString &aName);

// A key typed in the new-year field: digits and backspace pass; anything else empties the field.
bool NewYearKeyPasses(QChar aKey);
// Exactly four digits from 1900 to 2072.
bool IsValidNewYear(const QString &aText);

// ---- the register ----

class PartnersRegisterLogic : public CellPartnerProvider {
public:
    // Opens fresh instances of Partners and PartnersAccCompnts for aCompany (PublicTable), Partners
    // in primary order. aWorkingYears gives the years with a trial balance, in order (the items of
    // the working-year combo); it is read for types other than M each time the years are rebuilt.
    PartnersRegisterLogic(TableCompany *aCompany, QChar aCompanyType, std::function<QStringList()> aWorkingYears);
    ~PartnersRegisterLogic();
    PartnersRegisterLogic(const PartnersRegisterLogic &) = delete;
    PartnersRegisterLogic &operator=(const PartnersRegisterLogic &) = delete;

    // CellPartnerProvider: read live at every access.
    QString CurrentPartnerCode() const override;
    QString PartnerYearText() const override;
    TTblPartnersAccCompnt *PartnerCellTable() const override { return m_cells.get(); }

    TTblPartners &Partners() const { return *m_partners; }
    TTblPartnersAccCompnt &PartnerCells() const { return *m_cells; }
    QChar CompanyType() const { return m_type; }
    const PartnerTypeInfo &TypeInfo() const { return m_info; }

    bool Editing() const { return m_editing; }
    bool Inserting() const;
    bool HasPartners() const;
    bool HasYears() const { return HasPartners() && !m_years.isEmpty(); }
    PartnerControlStates States() const;

    // The year combo's items (ascending, each once) and the selected one (-1: none).
    const QStringList &Years() const { return m_years; }
    int SelectedYear() const { return m_yearIndex; }
    void SelectYear(int aIndex);
    // FillPartnerYears: types other than M take the working years, the last selected; M takes the
    // distinct YEARs of the current person's cells, the highest selected. Without a person: none.
    void FillPartnerYears();
    // PartnersDSDataChange: the current person changed (the cursor moved); rebuilds the years.
    void PartnerChanged();
    QString CurrentPartnerName() const;

    // Create: appends a row and enters edit mode. Modify: edits the current row. Both do nothing
    // while editing or (modify) without a person.
    bool CreatePartner();
    bool ModifyPartner();
    // Asks the delete question; on Yes deletes the current person (its cells stay). True when deleted.
    bool DeletePartner();

    // CodeTxtExit while editing: the code trimmed; Duplicate when creating and the register holds it.
    struct CodeExit {
        QString Code;
        bool Duplicate = false;
    };
    CodeExit LeaveCode(const QString &aCode) const;
    bool CodeExists(const QString &aCode) const;

    // BtnOkClick: checks the entry (and, creating, the code again), writes CODE and NAME and posts.
    enum class OkResult { Posted, NoCode, NoName, DuplicateCode, NotEditing };
    OkResult Ok(const QString &aCode, const QString &aName);
    // BtnCancelClick: drops the pending change.
    void Cancel();

    // ApplyNewYearClick: false (nothing added) for a text that is not a valid year; otherwise the
    // year is listed once and the highest year selected.
    bool ApplyNewYear(const QString &aText);

private:
    void clearYears();

    QChar m_type;
    PartnerTypeInfo m_info;
    std::function<QStringList()> m_workingYears;
    std::unique_ptr<TTblPartners> m_partners;
    std::unique_ptr<TTblPartnersAccCompnt> m_cells;
    std::unique_ptr<TTblPartners> m_lookup;  // a second cursor on Partners for the duplicate check
    QStringList m_years;
    int m_yearIndex = -1;
    bool m_editing = false;
};

}  // namespace zel
