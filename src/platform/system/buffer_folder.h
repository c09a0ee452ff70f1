#pragma once
// The buffer folder: a private folder of the program's own, with a unique name, below the user's
// temporary folder. Removing it at the end removes only what is inside it.

#include <QString>
#include <QTemporaryDir>

namespace zel {

// The user's temporary folder: TMPDIR when set, else /tmp; created with its parents when missing.
QString UserTemporaryFolder();

class BufferFolder {
public:
    // Creates the folder (and the temporary folder when missing).
    BufferFolder();
    BufferFolder(const BufferFolder &) = delete;
    BufferFolder &operator=(const BufferFolder &) = delete;
    // Deletes the folder and everything in it.
    ~BufferFolder() = default;

    bool isValid() const { return m_dir.isValid(); }
    QString errorString() const { return m_dir.errorString(); }
    // The folder without a trailing separator; empty when it could not be created.
    QString path() const { return m_dir.isValid() ? m_dir.path() : QString(); }

private:
    static QString createTemplate();
    QTemporaryDir m_dir;
};

}  // namespace zel
