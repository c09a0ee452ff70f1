#pragma once
// The buffer folder: a private folder of the program's own, with a unique name, below the user's
// temporary folder. Removing it at the end removes only what is inside it. A file inside names the
// process that owns it, so that the folder of a program that was killed is removed at the next start,
// and never the folder of one still running.

#include <QString>
#include <QTemporaryDir>

namespace zel {

// The user's temporary folder: TMPDIR when set, else /tmp; created with its parents when missing.
QString UserTemporaryFolder();

class BufferFolder {
public:
    // Creates the folder (and the temporary folder when missing), after removing the buffer folders
    // whose program is gone.
    BufferFolder();
    BufferFolder(const BufferFolder &) = delete;
    BufferFolder &operator=(const BufferFolder &) = delete;
    // Deletes the folder and everything in it.
    ~BufferFolder() = default;

    bool isValid() const { return m_dir.isValid(); }
    QString errorString() const { return m_dir.errorString(); }
    // The folder without a trailing separator; empty when it could not be created.
    QString path() const { return m_dir.isValid() ? m_dir.path() : QString(); }

    // The buffer folders whose owner is no longer running, removed; gives how many.
    static int RemoveLeftOver();

private:
    static QString createTemplate();
    QTemporaryDir m_dir;
};

}  // namespace zel
