/*
 * Gives the declaration's element classes typed access to values that live as text in a pugixml
 * tree. A getter or setter passes its node and a tag name to the helpers, which find the child
 * element, or append it, and convert its text to or from an integer, a real, an amount or a
 * string. Finding a value element can therefore change the document, even from a const getter.
 * Text that does not convert raises DeclarationFormatError with the page and line it stands in.
 * Amounts are written through one formatter, with at most four decimals.
 */
#include "declaration/model/declaration_model.h"

#include <QByteArray>
#include <QStringEncoder>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "core/values/amounts.h"
#include "core/values/convert.h"

namespace zel {

namespace declaration_detail {

bool IsElement(pugi::xml_node aNode, const char *aName) {
    return aNode.type() == pugi::node_element && std::strcmp(aNode.name(), aName) == 0;
}

// Handles to aNode are dead afterwards, so a loop that removes as it goes has to fetch the
// following element first. A null node does nothing.
void RemoveNode(pugi::xml_node aNode) { aNode.parent().remove_child(aNode); }

// pugixml's name lookups also match processing instructions of that name; those are skipped.
pugi::xml_node FirstElement(pugi::xml_node aParent, const char *aName) {
    // Gives a null node when there is no such element; a null node tests false, as ValueElement
    // uses it.
    pugi::xml_node n = aParent.child(aName);
    while (n && n.type() != pugi::node_element) n = n.next_sibling(aName);
    return n;
}

pugi::xml_node NextElement(pugi::xml_node aNode, const char *aName) {
    pugi::xml_node n = aNode.next_sibling(aName);
    while (n && n.type() != pugi::node_element) n = n.next_sibling(aName);
    return n;
}

}  // namespace declaration_detail

namespace {

using declaration_detail::IsElement;

// The element child named aName, appended when missing.
pugi::xml_node ValueElement(pugi::xml_node aParent, const char *aName) {
    // A missing element goes in after the existing children, so on an empty parent the order of
    // the first accesses becomes the order in the file.
    if (const pugi::xml_node n = declaration_detail::FirstElement(aParent, aName)) return n;
    return aParent.append_child(aName);
}

// Yields the first text or CDATA child, or "" when there is none, never null. The pointer leads
// into the tree and must not be kept past a change of that text.
const char *ElementText(pugi::xml_node aElement) { return aElement.text().get(); }

// Replaces the whole content of aElement by aText; an empty text leaves no text node behind, so a
// saved and reloaded document reads the same.
void SetElementText(pugi::xml_node aElement, const char *aText) {
    pugi::xml_node first = aElement.first_child();
    // The usual case, a single text node, is overwritten in place. Anything else, such as CDATA,
    // several nodes or an empty new text, goes through removal and a fresh node below.
    if (*aText && first.type() == pugi::node_pcdata && !first.next_sibling()) {
        first.set_value(aText);
        return;
    }
    while (pugi::xml_node c = aElement.first_child()) aElement.remove_child(c);
    if (*aText) aElement.append_child(pugi::node_pcdata).set_value(aText);
}

// "SH15P1 FC 12" or "Assessment": what an error message names.
std::string Owner(pugi::xml_node aNode) {
    std::string name = aNode.name();
    if (const pugi::xml_attribute line = aNode.attribute("Int_Line_No")) name += std::string(" ") + line.value();
    // The search starts at the node itself, so an error on a page's own attribute names that page
    // too. Outside a page the name stays without a code.
    for (pugi::xml_node p = aNode; p; p = p.parent())
        if (IsElement(p, Attached_Form::kTag)) {
            if (const pugi::xml_attribute code = p.attribute("FormNo")) name = std::string(code.value()) + " " + name;
            break;
        }
    return name;
}

// A message reads, for example: SH15P1 FC 12: Submitted_AMT "abc" is not a number. Because this
// cannot return, value functions such as ElementAmount may end with it.
[[noreturn]] void NotConverted(pugi::xml_node aOwner, const char *aWhat, const char *aText, const char *aKind) {
    throw DeclarationFormatError(Owner(aOwner) + ": " + aWhat + " \"" + aText + "\" is not " + aKind);
}

// The result is a view into aText, not a copy, and lasts as long as that text.
std::string_view Trimmed(const char *aText) {
    std::string_view s(aText);
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Decimal digits with an optional sign, blanks around allowed, nothing else.
template <class T>
bool ParseInteger(const char *aText, T &aValue) {
    // std::from_chars takes a "-" but no "+", so a plus is removed by hand. A digit must follow
    // it, or "+-5" would pass as -5.
    std::string_view s = Trimmed(aText);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (s.empty() || s.front() < '0' || s.front() > '9') return false;
    }
    const auto r = std::from_chars(s.data(), s.data() + s.size(), aValue, 10);
    // The end pointer has to reach the end of the text: "12a" converts to 12 but stops at the "a"
    // and is refused. Empty text and a value too large for the type fail through the error code.
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ParseReal(const char *aText, double &aValue) {
    std::string_view s = Trimmed(aText);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (s.empty() || s.front() == '-') return false;
    }
    const auto r = std::from_chars(s.data(), s.data() + s.size(), aValue, std::chars_format::general);
    // from_chars also accepts "inf" and "nan", which the last test refuses. An exponent such as
    // "1e3" is allowed, and the decimal sign is a point whatever the locale.
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(aValue);
}

template <class T>
T ElementInteger(pugi::xml_node aOwner, const char *aName) {
    // A missing element is appended empty by ValueElement, and empty text is no integer, so
    // reading an absent number throws rather than giving 0.
    const char *text = ElementText(ValueElement(aOwner, aName));
    T value{};
    if (!ParseInteger(text, value)) NotConverted(aOwner, aName, text, "an integer");
    return value;
}

double ElementReal(pugi::xml_node aOwner, const char *aName) {
    const char *text = ElementText(ValueElement(aOwner, aName));
    double value = 0;
    if (!ParseReal(text, value)) NotConverted(aOwner, aName, text, "a number");
    return value;
}

// The exact amount of a number text as the export writes it: an optional "-", digits and "." only.
TAmount ElementAmount(pugi::xml_node aOwner, const char *aName) {
    const char *text = ElementText(ValueElement(aOwner, aName));
    const QString number = QString::fromLatin1(text);
    // The sign is taken off first and put back on the result, so StrToAmount sees the magnitude
    // alone.
    const bool negative = number.startsWith(QLatin1Char('-'));
    const QString magnitude = negative ? number.mid(1) : number;
    try {
        // Empty text and commas are refused here, whatever StrToAmount would make of them.
        if (!magnitude.isEmpty() && !magnitude.contains(QLatin1Char(','))) {
            const TAmount amount = StrToAmount(magnitude);
            // Catches a second minus: for "--5" the magnitude is "-5", which must not turn into
            // +5. A ConvertError ends in the same NotConverted below, so callers deal with one
            // kind of exception.
            if (amount.scaled() >= 0) return negative ? -amount : amount;
        }
    } catch (const ConvertError &) {
    }
    NotConverted(aOwner, aName, text, "an amount");
}

QString ElementString(pugi::xml_node aOwner, const char *aName) {
    return QString::fromUtf8(ElementText(ValueElement(aOwner, aName)));
}

template <class T>
void SetElementInteger(pugi::xml_node aOwner, const char *aName, T aValue) {
    // The longest 64-bit integer text has 20 characters with its sign, so the number and the
    // closing NUL fit.
    char buf[24];
    *std::to_chars(buf, buf + sizeof buf - 1, aValue).ptr = '\0';
    SetElementText(ValueElement(aOwner, aName), buf);
}

// aText as UTF-8 in a buffer reused from call to call: a cell is written for every line of every page.
// A NUL would end the value there, silently: it is kept as U+FFFF, which the file cannot hold either,
// so the check before saving reports the value (FindForbiddenCharacters).
const char *Utf8(const QString &aText) {
    // The buffer belongs to the thread, so the returned pointer holds until the next call on that
    // thread. SetElementText copies the text into the tree at once; two results must not be held
    // side by side.
    thread_local QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    thread_local std::string buffer;
    // requiredSpace is an upper bound for the encoded length, plus one byte for the closing NUL.
    // Replacing NUL by U+FFFF keeps the number of UTF-16 units, so the bound still holds.
    buffer.resize(std::size_t(encoder.requiredSpace(aText.size())) + 1);
    char *end = aText.contains(QChar(0))
                    ? encoder.appendToBuffer(buffer.data(), QString(aText).replace(QChar(0), QChar(0xFFFF)))
                    : encoder.appendToBuffer(buffer.data(), aText);
    *end = '\0';
    return buffer.data();
}

void SetElementString(pugi::xml_node aOwner, const char *aName, const QString &aValue) {
    SetElementText(ValueElement(aOwner, aName), Utf8(aValue));
}

int AttributeInteger(pugi::xml_node aOwner, const char *aName) {
    const pugi::xml_attribute a = aOwner.attribute(aName);
    // Unlike a value element, a missing attribute is not created by reading: it is an error of its
    // own, told apart from one whose text is no integer.
    if (!a) throw DeclarationFormatError(Owner(aOwner) + ": no " + aName);
    int value = 0;
    if (!ParseInteger(a.value(), value)) NotConverted(aOwner, aName, a.value(), "an integer");
    return value;
}

void SetAttributeInteger(pugi::xml_node aOwner, const char *aName, int aValue) {
    pugi::xml_attribute a = aOwner.attribute(aName);
    if (!a) a = aOwner.append_attribute(aName);
    char buf[16];
    *std::to_chars(buf, buf + sizeof buf - 1, aValue).ptr = '\0';
    a.set_value(buf);
}

// The longest amount text: the sign, 309 integer digits of a double, the point and four decimals.
using AmountBuffer = char[320];

// A sign, the digits of a magnitude with four implied decimals, written without trailing zeros.
const char *ScaledDecimal(AmountBuffer &aOut, bool aNegative, std::string_view aUnits, std::string_view aFraction4) {
    while (aUnits.size() > 1 && aUnits.front() == '0') aUnits.remove_prefix(1);
    while (!aFraction4.empty() && aFraction4.back() == '0') aFraction4.remove_suffix(1);
    // A magnitude below one may come with no integer digits; the text still needs a digit before
    // the point.
    if (aUnits.empty()) aUnits = "0";
    char *out = aOut;
    // Zero gets no minus: -0.00001 has no digits left at four decimals and is written "0", not
    // "-0". For units "012" and fraction "3400" the result is "12.34"; for fraction "0000" it is
    // "12", without a point.
    if (aNegative && !(aUnits == "0" && aFraction4.empty())) *out++ = '-';
    out = std::copy(aUnits.begin(), aUnits.end(), out);
    if (!aFraction4.empty()) {
        *out++ = '.';
        out = std::copy(aFraction4.begin(), aFraction4.end(), out);
    }
    *out = '\0';
    return aOut;
}

const char *AmountChars(AmountBuffer &aOut, TAmount aAmount) {
    const std::int64_t s = aAmount.scaled();
    // Negated as an unsigned number, because the smallest 64-bit value has no positive counterpart
    // and negating it as signed would overflow.
    const std::uint64_t magnitude = s < 0 ? 0 - std::uint64_t(s) : std::uint64_t(s);
    char units[24];
    const char *unitsEnd = std::to_chars(units, units + sizeof units, magnitude / TAmount::kScale).ptr;
    const std::uint64_t fraction = magnitude % TAmount::kScale;
    // The leading zeros of the fraction must be kept. With a scale of 10000, a scaled -10500
    // splits into units 1 and fraction 500, whose digits "0500" give "-1.05"; the four digits
    // cover the remainder for that scale only.
    const char frac[4] = {char('0' + fraction / 1000), char('0' + fraction / 100 % 10), char('0' + fraction / 10 % 10),
                          char('0' + fraction % 10)};
    return ScaledDecimal(aOut, s < 0, std::string_view(units, std::size_t(unitsEnd - units)), std::string_view(frac, 4));
}

const char *AmountChars(AmountBuffer &aOut, double aValue) {
    // Infinity and NaN would come out of to_chars as letters, which the copying below would take
    // for digits.
    if (!std::isfinite(aValue)) throw DeclarationFormatError("Submitted_AMT: the amount is not a finite number");
    // The shortest fixed text of a double has at most 309 integer digits or 330 fraction digits.
    char buf[400];
    // The shortest text that reads back as the same double is rounded, not its binary value, so
    // the result follows the decimal number a person would see: 1.00005 becomes 1.0001 although
    // the stored double is not exactly that half.
    const auto r = std::to_chars(buf, buf + sizeof buf, aValue, std::chars_format::fixed);
    std::string_view text(buf, std::size_t(r.ptr - buf));
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    const std::size_t point = text.find('.');
    // Without a point, find gives npos and the integer part is the whole text.
    const std::string_view intPart = text.substr(0, point);
    const std::string_view fracPart = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);

    // All digits at four decimals, then half away from zero on the fifth.
    char digits[320];
    std::size_t n = 0;
    // This zero also ends the carry loop below. For 9.99996 the digits are "099999"; the fifth
    // decimal, 6, rounds up, the nines turn to zeros and the leading zero to 1, giving "100000",
    // written as "10".
    digits[n++] = '0';  // room for a carry
    for (const char c : intPart) digits[n++] = c;
    // A short fraction is filled up with zeros, so the last four digits are the decimals whatever
    // the input: 2.5 gives "025000".
    for (std::size_t i = 0; i < 4; ++i) digits[n++] = i < fracPart.size() ? fracPart[i] : '0';
    if (fracPart.size() > 4 && fracPart[4] >= '5') {
        std::size_t i = n;
        while (digits[i - 1] == '9') digits[--i] = '0';
        ++digits[i - 1];
    }
    // The split is by position: the last four digits are the fraction, those before them the
    // units, whose spare leading zero ScaledDecimal drops.
    return ScaledDecimal(aOut, negative, std::string_view(digits, n - 4), std::string_view(digits + n - 4, 4));
}

template <class T>
void SetElementAmount(pugi::xml_node aOwner, const char *aName, T aValue) {
    // The type of aValue picks the exact or the double form of AmountChars. The buffer may live on
    // the stack because SetElementText copies it into the tree.
    AmountBuffer buf;
    SetElementText(ValueElement(aOwner, aName), AmountChars(buf, aValue));
}

}  // namespace

// The same text the amount setters write, so a value can be compared with what stands in a
// document.
QByteArray AmountText(TAmount aAmount) {
    AmountBuffer buf;
    return QByteArray(AmountChars(buf, aAmount));
}

// Rounds as the setters do: 0.1 + 0.2, which a double holds as 0.30000000000000004, gives "0.3". A
// value that is not finite throws.
QByteArray AmountText(double aValue) {
    AmountBuffer buf;
    return QByteArray(AmountChars(buf, aValue));
}

// FCG

int FCG::Get_Int_Line_No() const { return AttributeInteger(m_node, "Int_Line_No"); }
// The type and the value are child elements, the line number an attribute; so reading an absent
// line number throws and adds nothing, while reading an absent value adds an empty element and
// gives an empty string.
int FCG::Get_Cell_Type() const { return ElementInteger<int>(m_node, "Cell_Type"); }
QString FCG::Get_Cell_Value() const { return ElementString(m_node, "Cell_Value"); }
void FCG::Set_Int_Line_No(int aValue) { SetAttributeInteger(m_node, "Int_Line_No", aValue); }
void FCG::Set_Cell_Type(int aValue) { SetElementInteger(m_node, "Cell_Type", aValue); }
void FCG::Set_Cell_Value(const QString &aValue) { SetElementString(m_node, "Cell_Value", aValue); }

// FC

int FC::Get_Int_Line_No() const { return AttributeInteger(m_node, "Int_Line_No"); }
double FC::Get_Submitted_AMT() const { return ElementReal(m_node, "Submitted_AMT"); }
// Reads the same element as Get_Submitted_AMT but not through a double, so the decimals are kept
// exactly. It is also stricter: a leading "+", which the double form accepts, is not stripped
// here.
TAmount FC::Get_Submitted_Amount() const { return ElementAmount(m_node, "Submitted_AMT"); }
void FC::Set_Int_Line_No(int aValue) { SetAttributeInteger(m_node, "Int_Line_No", aValue); }
// Both overloads end in the same formatter; this one is exact, the one for double rounds at the
// fourth decimal.
void FC::Set_Submitted_AMT(TAmount aValue) { SetElementAmount(m_node, "Submitted_AMT", aValue); }
void FC::Set_Submitted_AMT(double aValue) { SetElementAmount(m_node, "Submitted_AMT", aValue); }

// Table

int Table::Get_ID() const { return AttributeInteger(m_node, "ID"); }
void Table::Set_ID(int aValue) { SetAttributeInteger(m_node, "ID", aValue); }

// Attached_Form

QString Attached_Form::Get_FormNo() const { return QString::fromUtf8(m_node.attribute("FormNo").value()); }
// An absent version throws, whereas an absent FormNo reads as an empty string.
int Attached_Form::Get_Ver() const { return AttributeInteger(m_node, "Ver"); }
void Attached_Form::Set_FormNo(const QString &aValue) {
    pugi::xml_attribute a = m_node.attribute("FormNo");
    if (!a) a = m_node.append_attribute("FormNo");
    // The temporary UTF-8 array lives to the end of this statement, and pugixml copies the text
    // within it.
    a.set_value(aValue.toUtf8().constData());
}
void Attached_Form::Set_Ver(int aValue) { SetAttributeInteger(m_node, "Ver", aValue); }

// Assessment

std::int64_t Assessment::Get_AssessKeyClient() const { return ElementInteger<std::int64_t>(m_node, "AssessKeyClient"); }
QString Assessment::Get_AssessKey() const { return ElementString(m_node, "AssessKey"); }
QString Assessment::Get_Form_No() const { return ElementString(m_node, "Form_No"); }
int Assessment::Get_Version_No() const { return ElementInteger<int>(m_node, "Version_No"); }
int Assessment::Get_Tax_Type_No() const { return ElementInteger<int>(m_node, "Tax_Type_No"); }
// Read as 64 bits, as AssessKeyClient is; the other whole numbers here are plain int, and a value
// beyond the range throws instead of wrapping.
std::int64_t Assessment::Get_Tax_Payer_No() const { return ElementInteger<std::int64_t>(m_node, "Tax_Payer_No"); }
int Assessment::Get_Mof_Region_No() const { return ElementInteger<int>(m_node, "Mof_Region_No"); }
int Assessment::Get_LegalTypeCode() const { return ElementInteger<int>(m_node, "LegalTypeCode"); }
// The dates travel as plain text in both directions: nothing here checks or converts their format,
// so that is up to the caller.
QString Assessment::Get_TP_Start_Date() const { return ElementString(m_node, "TP_Start_Date"); }
QString Assessment::Get_TP_End_Date() const { return ElementString(m_node, "TP_End_Date"); }
QString Assessment::Get_Fiscal_Year_From() const { return ElementString(m_node, "Fiscal_Year_From"); }
QString Assessment::Get_Fiscal_Year_To() const { return ElementString(m_node, "Fiscal_Year_To"); }
QString Assessment::Get_Declaration_Date() const { return ElementString(m_node, "Declaration_Date"); }
QString Assessment::Get_UserID() const { return ElementString(m_node, "UserID"); }
QString Assessment::Get_Doc_No() const { return ElementString(m_node, "Doc_No"); }
QString Assessment::Get_Rcp_No() const { return ElementString(m_node, "Rcp_No"); }
QString Assessment::Get_FormTitle() const { return ElementString(m_node, "FormTitle"); }
QString Assessment::Get_CurrentDecDeadlineDate() const { return ElementString(m_node, "CurrentDecDeadlineDate"); }
// Amounts of the header are read as double only; there is no exact counterpart here as there is
// for an FC line.
double Assessment::Get_AmountToBePaid() const { return ElementReal(m_node, "AmountToBePaid"); }
double Assessment::Get_AmountToBeReturned() const { return ElementReal(m_node, "AmountToBeReturned"); }
QString Assessment::Get_DateCreated() const { return ElementString(m_node, "DateCreated"); }

// On an Assessment without children, the order in which these setters are first called becomes the
// order of the elements in the file. Setting a value again replaces it in place.
void Assessment::Set_AssessKeyClient(std::int64_t aValue) { SetElementInteger(m_node, "AssessKeyClient", aValue); }
void Assessment::Set_AssessKey(const QString &aValue) { SetElementString(m_node, "AssessKey", aValue); }
void Assessment::Set_Form_No(const QString &aValue) { SetElementString(m_node, "Form_No", aValue); }
void Assessment::Set_Version_No(int aValue) { SetElementInteger(m_node, "Version_No", aValue); }
void Assessment::Set_Tax_Type_No(int aValue) { SetElementInteger(m_node, "Tax_Type_No", aValue); }
void Assessment::Set_Tax_Payer_No(std::int64_t aValue) { SetElementInteger(m_node, "Tax_Payer_No", aValue); }
void Assessment::Set_Mof_Region_No(int aValue) { SetElementInteger(m_node, "Mof_Region_No", aValue); }
void Assessment::Set_LegalTypeCode(int aValue) { SetElementInteger(m_node, "LegalTypeCode", aValue); }
void Assessment::Set_TP_Start_Date(const QString &aValue) { SetElementString(m_node, "TP_Start_Date", aValue); }
void Assessment::Set_TP_End_Date(const QString &aValue) { SetElementString(m_node, "TP_End_Date", aValue); }
void Assessment::Set_Fiscal_Year_From(const QString &aValue) { SetElementString(m_node, "Fiscal_Year_From", aValue); }
void Assessment::Set_Fiscal_Year_To(const QString &aValue) { SetElementString(m_node, "Fiscal_Year_To", aValue); }
void Assessment::Set_Declaration_Date(const QString &aValue) { SetElementString(m_node, "Declaration_Date", aValue); }
void Assessment::Set_UserID(const QString &aValue) { SetElementString(m_node, "UserID", aValue); }
void Assessment::Set_Doc_No(const QString &aValue) { SetElementString(m_node, "Doc_No", aValue); }
void Assessment::Set_Rcp_No(const QString &aValue) { SetElementString(m_node, "Rcp_No", aValue); }
void Assessment::Set_FormTitle(const QString &aValue) { SetElementString(m_node, "FormTitle", aValue); }
void Assessment::Set_CurrentDecDeadlineDate(const QString &aValue) {
    SetElementString(m_node, "CurrentDecDeadlineDate", aValue);
}
// Takes the same path as an FC amount, so header and lines show equal amounts with the same text.
void Assessment::Set_AmountToBePaid(TAmount aValue) { SetElementAmount(m_node, "AmountToBePaid", aValue); }
void Assessment::Set_AmountToBePaid(double aValue) { SetElementAmount(m_node, "AmountToBePaid", aValue); }
void Assessment::Set_AmountToBeReturned(TAmount aValue) {
    SetElementAmount(m_node, "AmountToBeReturned", aValue);
}
void Assessment::Set_AmountToBeReturned(double aValue) {
    SetElementAmount(m_node, "AmountToBeReturned", aValue);
}
void Assessment::Set_DateCreated(const QString &aValue) { SetElementString(m_node, "DateCreated", aValue); }

// DSAssesment

Assessment DSAssesment::Get_Assessment() const { return Assessment(ValueElement(m_node, "Assessment")); }

DSAssesment GetDSAssesment(pugi::xml_document &aDoc) {
    // Finds the first element of the document, passing over a declaration or comments before it.
    // An empty document gives a null node, which fails the name check, and the message then shows
    // an empty name.
    const pugi::xml_node root = aDoc.document_element();
    if (!IsElement(root, "DSAssesment"))
        throw DeclarationFormatError(std::string("the declaration's root element is \"") + root.name() +
                                     "\", not \"DSAssesment\"");
    // The result is a handle into aDoc, not a copy: edits through it change the document, and aDoc
    // must outlive it.
    return DSAssesment(root);
}

}  // namespace zel
