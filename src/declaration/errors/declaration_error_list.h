#pragma once
// The error list of the declaration export: every failed rule of the export is one row. The model
// has the grid's shape: row 0 is the header row, the last row is always empty (adding writes into the
// last row and appends a new empty one), so it holds 1 row when cleared, 2 after the header and
// 2 + n with n errors. Beside the rows it keeps the records of the printed list, one per data row.

#include <QAbstractTableModel>
#include <QString>
#include <QVector>

namespace zel {

struct TDeclarationError {
    QString Statement;    // "ش1", "ش11 ص1", "الميزان العام سنة 2024"
    QString ProblemCell;  // the rule or the field
    QString Problem;      // "رقم هاتف غير صحيح", "قيمة خاطئة"
    QString XmlCell;      // "1013", "110(3)" or ""
    bool operator==(const TDeclarationError &) const = default;
};

// A record of the printed list: the statement label and the rule text.
struct DeclarationErrorRecord {
    QString RptNbr;
    QString problem;
    bool operator==(const DeclarationErrorRecord &) const = default;
};

class DeclarationErrorList : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kColumnCount = 4;

    explicit DeclarationErrorList(QObject *aParent = nullptr);

    // One empty row, no record.
    void Clear();
    // Writes the four texts into the last row and appends an empty row; the first call after Clear
    // writes the header row and adds no record, every later call adds the record (AStatement,
    // AProblemCell). Never fails.
    void AddDeclarationError(const QString &AStatement, const QString &AProblemCell, const QString &AProblem,
                             const QString &AXmlCell);

    // The grid's row count: 1, 2, then 2 + n.
    int RowCount() const { return int(m_rows.size()); }
    const TDeclarationError &Row(int aRow) const { return m_rows.at(aRow); }
    // The data rows: all rows but the header row and the empty last row.
    int ErrorCount() const { return RowCount() > 2 ? RowCount() - 2 : 0; }
    QVector<TDeclarationError> Errors() const;
    const QVector<DeclarationErrorRecord> &Records() const { return m_records; }

    int rowCount(const QModelIndex &aParent = QModelIndex()) const override;
    int columnCount(const QModelIndex &aParent = QModelIndex()) const override;
    QVariant data(const QModelIndex &aIndex, int aRole = Qt::DisplayRole) const override;

private:
    QVector<TDeclarationError> m_rows;
    QVector<DeclarationErrorRecord> m_records;
};

}  // namespace zel
