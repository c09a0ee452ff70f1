#pragma once
// A PDF file made under a name of its own beside the one the user chose, and moved onto that name only
// once it is read back whole (its cross-reference table and trailer where the file says they are):
// a full disk or a failed write leaves nothing under the user's name, and each file gets a fresh
// writer, so a failed one leaves the next unharmed.

#include <QString>
#include <memory>

class QPdfWriter;

namespace zel::report {

class PdfFile {
public:
    // The file aPath at aDpi. The temporary file is made at once; writer() is null when it could not be.
    PdfFile(const QString &aPath, int aDpi);
    // Removes the temporary file unless it was moved in.
    ~PdfFile();
    PdfFile(const PdfFile &) = delete;
    PdfFile &operator=(const PdfFile &) = delete;

    QPdfWriter *writer();
    // Whether a write has failed so far.
    bool failed() const;
    // After the painter has ended: the data synced, read back whole, then moved onto the chosen name.
    // False when any of it failed; the temporary file is then gone.
    bool commit();
    // Why it failed, in the user's words ("" while nothing failed).
    QString reason() const;
    const QString &path() const { return m_path; }

private:
    struct Device;
    QString m_path;
    QString m_temporary;
    std::unique_ptr<Device> m_device;
    std::unique_ptr<QPdfWriter> m_writer;
    int m_error = 0;        // the system's error number of the first failure
    bool m_notWhole = false;  // read back short, with no error told by the system
    bool m_committed = false;
};

}  // namespace zel::report
