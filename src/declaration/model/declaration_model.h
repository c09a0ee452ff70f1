#pragma once
// The typed view over the declaration XML. Every type here is a light handle on a pugixml node: the
// document owns the nodes, a handle is valid while its node is in the document.
//
//   DSAssesment               root: one Assessment
//   Assessment                21 header value elements, header FCG cells, Attached_Form pages
//   Attached_Form FormNo Ver  FCG cells, FC amount lines, Table elements
//   FCG Int_Line_No           Cell_Type, Cell_Value
//   FC  Int_Line_No           Submitted_AMT
//   Table ID                  one FCG per row
//
// Only Int_Line_No, FormNo, Ver and ID are attributes; every other value is the text of a child
// element. Reading or writing a value element that is missing creates it as the last child of its
// parent; an attribute is created on first write. A value that does not convert raises
// DeclarationFormatError naming the element.

#include <QString>
#include <array>
#include <cstdint>
#include <pugixml.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/values/amount.h"

namespace zel {

class DeclarationFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The header value elements of Assessment in the binding's order.
inline constexpr std::array<const char *, 21> kAssessmentValueElements = {
    "AssessKeyClient", "AssessKey",     "Form_No",   "Version_No",  "Tax_Type_No",
    "Tax_Payer_No",    "Mof_Region_No", "LegalTypeCode", "TP_Start_Date", "TP_End_Date",
    "Fiscal_Year_From", "Fiscal_Year_To", "Declaration_Date", "UserID", "Doc_No",
    "Rcp_No",          "FormTitle",     "CurrentDecDeadlineDate", "AmountToBePaid", "AmountToBeReturned",
    "DateCreated"};

// Amount texts as the file holds them: "." as decimal point, no grouping, no trailing zeros.
// The exact decimal of the fixed-point amount (1234.56, -70, 0, 0.0001).
QByteArray AmountText(TAmount aAmount);
// aValue rounded half away from zero to four decimals, as the shortest decimal that reads back as
// aValue is rounded, so binary noise never reaches the file (0.1 + 0.2 gives 0.3). Raises
// DeclarationFormatError for an infinite or undefined value.
QByteArray AmountText(double aValue);

// A handle on one element; the base of every element type.
class DeclarationNode {
public:
    DeclarationNode() = default;
    explicit DeclarationNode(pugi::xml_node aNode) : m_node(aNode) {}
    pugi::xml_node node() const { return m_node; }
    explicit operator bool() const { return bool(m_node); }
    bool operator==(const DeclarationNode &o) const { return m_node == o.m_node; }

protected:
    pugi::xml_node m_node;
};

// The element children of one element that carry one name, in document order, index 0 first.
// The list reads the children once, when first asked, and keeps its reading up to date through its
// own changes: take one list for a walk (every Get_FC() and its sisters reads anew), and a new list
// after changing the same children through another handle.
template <class Item>
class ElementList : public DeclarationNode {
public:
    ElementList() = default;
    explicit ElementList(pugi::xml_node aParent) : DeclarationNode(aParent) {}

    int Count() const { return int(items().size()); }
    // Raises std::out_of_range outside 0 .. Count() - 1.
    Item Get_Item(int aIndex) const { return Item(items().at(CheckIndex(aIndex, false))); }
    // A new empty item after the last one (the last child of the parent when there is none).
    Item Add() { return Item(AddNode()); }
    // A new empty item before the item at aIndex; aIndex == Count() adds.
    Item Insert(int aIndex) { return Item(InsertNode(aIndex)); }
    // Removes every item; other children stay.
    void Clear();
    void Delete(int aIndex);
    // Removes aItem when it is an item of this list; its former index, or -1.
    int Remove(const Item &aItem);

private:
    const std::vector<pugi::xml_node> &items() const;
    std::size_t CheckIndex(int aIndex, bool aMayBeEnd) const;
    pugi::xml_node AddNode();
    pugi::xml_node InsertNode(int aIndex);

    mutable std::vector<pugi::xml_node> m_items;
    mutable bool m_read = false;
};

class FCG : public DeclarationNode {
public:
    static constexpr const char *kTag = "FCG";
    using DeclarationNode::DeclarationNode;

    int Get_Int_Line_No() const;
    int Get_Cell_Type() const;
    QString Get_Cell_Value() const;
    void Set_Int_Line_No(int aValue);
    void Set_Cell_Type(int aValue);
    void Set_Cell_Value(const QString &aValue);
};

class FC : public DeclarationNode {
public:
    static constexpr const char *kTag = "FC";
    using DeclarationNode::DeclarationNode;

    int Get_Int_Line_No() const;
    // The number the element holds.
    double Get_Submitted_AMT() const;
    // The same read exactly; DeclarationFormatError for a text that is no amount.
    TAmount Get_Submitted_Amount() const;
    void Set_Int_Line_No(int aValue);
    void Set_Submitted_AMT(TAmount aValue);
    void Set_Submitted_AMT(double aValue);
};

// A table of a page: itself the list of its rows.
class Table : public ElementList<FCG> {
public:
    static constexpr const char *kTag = "Table";
    using ElementList<FCG>::ElementList;

    int Get_ID() const;
    FCG Get_FCG(int aIndex) const { return Get_Item(aIndex); }
    void Set_ID(int aValue);
};

using FCGList = ElementList<FCG>;
using FCList = ElementList<FC>;
using TableList = ElementList<Table>;

class Attached_Form : public DeclarationNode {
public:
    static constexpr const char *kTag = "Attached_Form";
    using DeclarationNode::DeclarationNode;

    // "" when the page has no FormNo.
    QString Get_FormNo() const;
    int Get_Ver() const;
    FCGList Get_FCG() const { return FCGList(m_node); }
    FCList Get_FC() const { return FCList(m_node); }
    TableList Get_Table() const { return TableList(m_node); }
    void Set_FormNo(const QString &aValue);
    void Set_Ver(int aValue);
};

using Attached_FormList = ElementList<Attached_Form>;

class Assessment : public DeclarationNode {
public:
    using DeclarationNode::DeclarationNode;

    std::int64_t Get_AssessKeyClient() const;
    QString Get_AssessKey() const;
    QString Get_Form_No() const;
    int Get_Version_No() const;
    int Get_Tax_Type_No() const;
    std::int64_t Get_Tax_Payer_No() const;
    int Get_Mof_Region_No() const;
    int Get_LegalTypeCode() const;
    QString Get_TP_Start_Date() const;
    QString Get_TP_End_Date() const;
    QString Get_Fiscal_Year_From() const;
    QString Get_Fiscal_Year_To() const;
    QString Get_Declaration_Date() const;
    QString Get_UserID() const;
    QString Get_Doc_No() const;
    QString Get_Rcp_No() const;
    QString Get_FormTitle() const;
    QString Get_CurrentDecDeadlineDate() const;
    double Get_AmountToBePaid() const;
    double Get_AmountToBeReturned() const;
    QString Get_DateCreated() const;
    FCGList Get_FCG() const { return FCGList(m_node); }
    Attached_FormList Get_Attached_Form() const { return Attached_FormList(m_node); }

    void Set_AssessKeyClient(std::int64_t aValue);
    void Set_AssessKey(const QString &aValue);
    void Set_Form_No(const QString &aValue);
    void Set_Version_No(int aValue);
    void Set_Tax_Type_No(int aValue);
    void Set_Tax_Payer_No(std::int64_t aValue);
    void Set_Mof_Region_No(int aValue);
    void Set_LegalTypeCode(int aValue);
    void Set_TP_Start_Date(const QString &aValue);
    void Set_TP_End_Date(const QString &aValue);
    void Set_Fiscal_Year_From(const QString &aValue);
    void Set_Fiscal_Year_To(const QString &aValue);
    void Set_Declaration_Date(const QString &aValue);
    void Set_UserID(const QString &aValue);
    void Set_Doc_No(const QString &aValue);
    void Set_Rcp_No(const QString &aValue);
    void Set_FormTitle(const QString &aValue);
    void Set_CurrentDecDeadlineDate(const QString &aValue);
    void Set_AmountToBePaid(TAmount aValue);
    void Set_AmountToBePaid(double aValue);
    void Set_AmountToBeReturned(TAmount aValue);
    void Set_AmountToBeReturned(double aValue);
    void Set_DateCreated(const QString &aValue);
};

class DSAssesment : public DeclarationNode {
public:
    using DeclarationNode::DeclarationNode;
    // Created as the last child when missing.
    Assessment Get_Assessment() const;
};

// The root of aDoc. Raises DeclarationFormatError unless the document element is named exactly
// "DSAssesment".
DSAssesment GetDSAssesment(pugi::xml_document &aDoc);

// ---------------------------------------------------------------------------------------------------

namespace declaration_detail {
bool IsElement(pugi::xml_node aNode, const char *aName);
void RemoveNode(pugi::xml_node aNode);
// The first element child named aName, and the next element sibling of that name.
pugi::xml_node FirstElement(pugi::xml_node aParent, const char *aName);
pugi::xml_node NextElement(pugi::xml_node aNode, const char *aName);
}  // namespace declaration_detail

template <class Item>
const std::vector<pugi::xml_node> &ElementList<Item>::items() const {
    if (!m_read) {
        m_items.clear();
        for (pugi::xml_node n = declaration_detail::FirstElement(m_node, Item::kTag); n;
             n = declaration_detail::NextElement(n, Item::kTag))
            m_items.push_back(n);
        m_read = true;
    }
    return m_items;
}

template <class Item>
std::size_t ElementList<Item>::CheckIndex(int aIndex, bool aMayBeEnd) const {
    const int count = Count();
    if (aIndex < 0 || aIndex > count || (aIndex == count && !aMayBeEnd))
        throw std::out_of_range(std::string(Item::kTag) + " list: index " + std::to_string(aIndex) +
                                " out of range (count " + std::to_string(count) + ")");
    return std::size_t(aIndex);
}

template <class Item>
pugi::xml_node ElementList<Item>::AddNode() {
    items();
    const pugi::xml_node n = m_items.empty() ? m_node.append_child(Item::kTag)
                                             : m_node.insert_child_after(Item::kTag, m_items.back());
    m_items.push_back(n);
    return n;
}

template <class Item>
pugi::xml_node ElementList<Item>::InsertNode(int aIndex) {
    const std::size_t i = CheckIndex(aIndex, true);
    if (i == m_items.size()) return AddNode();
    const pugi::xml_node n = m_node.insert_child_before(Item::kTag, m_items[i]);
    m_items.insert(m_items.begin() + std::ptrdiff_t(i), n);
    return n;
}

template <class Item>
void ElementList<Item>::Clear() {
    for (const pugi::xml_node n : items()) declaration_detail::RemoveNode(n);
    m_items.clear();
}

template <class Item>
void ElementList<Item>::Delete(int aIndex) {
    const std::size_t i = CheckIndex(aIndex, false);
    declaration_detail::RemoveNode(m_items[i]);
    m_items.erase(m_items.begin() + std::ptrdiff_t(i));
}

template <class Item>
int ElementList<Item>::Remove(const Item &aItem) {
    const auto &list = items();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == aItem.node()) {
            Delete(int(i));
            return int(i);
        }
    return -1;
}

}  // namespace zel
