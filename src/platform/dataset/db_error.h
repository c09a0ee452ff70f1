#pragma once
// The one exception type of the data layer: an error number and a text. Engine failures carry
// SQLite's extended result code; misuse of a dataset carries one of the negative codes below.

#include <QString>
#include <stdexcept>

struct sqlite3;

namespace zel::dataset {

class DbError : public std::runtime_error {
public:
    static constexpr int kNotOpen = -1;        // operation on a closed dataset
    static constexpr int kNotEditing = -2;     // field write outside edit or insert state
    static constexpr int kNoRecord = -3;       // edit or delete without a current record
    static constexpr int kUnknownIndex = -4;   // index name not defined for the table
    static constexpr int kUnknownField = -5;   // field name or position not in the dataset
    static constexpr int kBadName = -6;        // alias or identifier the layer refuses
    static constexpr int kNoExactAmount = -7;  // a floating amount with no exact amount; the text says which

    DbError(int aCode, const QString &aText);
    // The current error of the connection, for a failed call that returned aResult; aFile names the
    // database when the connection does not (a failed open).
    static DbError fromDb(sqlite3 *aDb, int aResult, const QString &aFile = QString());

    int code() const { return m_code; }
    // The primary result code (the low byte of an engine code).
    int primaryCode() const { return m_code > 0 ? (m_code & 0xff) : m_code; }
    QString text() const { return m_text; }

    bool isBusy() const;          // another connection holds a lock
    bool isIndexDamage() const;   // the file reports corruption; rebuilding the indexes may mend it
    bool isConstraint() const;    // a unique key or other constraint refused the write
    // The text tells the user in words what happened and what became of the file (another program's
    // lock, a full disk, a read-only folder): shown as it stands, without the engine's number.
    bool isToldInWords() const { return m_toldInWords || isBusy() || m_code == kNoExactAmount; }
    // What the user reads: the words, or the engine's text under a heading of the user's language.
    QString shownText() const;
    // Set by the layer that showed the error before passing it on: whoever catches it tells nothing
    // more, so that one failure is said once.
    bool told() const { return m_told; }
    void setTold() { m_told = true; }

private:
    int m_code;
    QString m_text;
    bool m_toldInWords = false;
    bool m_told = false;
};

}  // namespace zel::dataset
