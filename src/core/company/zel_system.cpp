/*
 * Builds, starts and tears down the one system object of the process. CreateZelvanaSystem
 * constructs it, which installs its table registers, and then runs Start, which prepares the
 * folders and settings, loads the companies and registers the global table classes. Start reports
 * failure by throwing; CreateZelvanaSystem turns that into a message and a false result. Other
 * code reaches the object through g_system, while g_owned decides how long it lives.
 */
#include "core/company/zel_system.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <exception>

#include "core/tables/company_tables.h"
#include "core/company/data_root.h"
#include "core/values/format.h"
#include "core/values/formats.h"
#include "core/values/messages.h"
#include "core/company/settings_key.h"
#include "platform/system/buffer_folder.h"
#include "platform/system/codepage.h"
#include "platform/system/document_type.h"

namespace zel {

namespace {

std::unique_ptr<TZelSystem> g_owned;
TZelSystem *g_system = nullptr;

const QString kRuntimeError = QStringLiteral("Zelvana Runtime Error:\r%s");
const QString kCodePageRefused = QStringLiteral(
    "Zelvana will not Start, please adjust the 'Language for non-unicode programs' in\rControl Panel into "
    "(Arabic Lebanon)!");
const QString kRegistrationFailed = QStringLiteral(
    "Zelvana failed to associate with .ZEL in Windows Registry\ryou may require Administrative rights on the "
    "Windows Registry");

// The hourglass for the whole start-up, also when it fails.
class WaitCursor {
public:
    WaitCursor() {
        // An override cursor needs a GUI application; m_set records that one was pushed, so the
        // destructor pops no cursor it did not set.
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            m_set = true;
        }
    }
    ~WaitCursor() {
        if (m_set) QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    bool m_set = false;
};

}  // namespace

TZelSystem::TZelSystem() {
    g_system = this;
    SetZelRegisters(&m_registers);
}

TZelSystem::~TZelSystem() {
    m_ready = false;
    m_registers.ReleaseTables();
    // The installed provider reads the current company through g_system, so it is taken out before
    // the companies and this object go.
    SetSettingsCompanyCodeProvider({});
    // The companies drop their registers, so they go while the registers are still installed.
    m_companies.Clear();
    SetZelRegisters(nullptr);
    // The pointer is cleared only if it still names this object, so a later instance would keep
    // its own registration.
    if (g_system == this) g_system = nullptr;
}

QString TZelSystem::BufferPathRoot() const { return m_buffer ? m_buffer->path() : QString(); }

void TZelSystem::RegisterWithWindows(const QString &aProgramPath) {
    QString why;
    if (!RegisterZelDocumentType(aProgramPath, &why)) ShowAppMessage(kRegistrationFailed);
}

void TZelSystem::Start(const ZelStartupOptions &aOptions) {
    WaitCursor hourglass;
    std::shared_ptr<void> splash = aOptions.showSplash ? aOptions.showSplash() : nullptr;

    // The storage engine is linked into the program: there is no local server to prepare.
    const QString defaultRoot = aOptions.defaultDataRoot.isEmpty() ? DefaultDataRoot() : aOptions.defaultDataRoot;
    m_systemInfo.SystemPath = QDir::cleanPath(defaultRoot);
    QDir().mkpath(m_systemInfo.SystemPath);
    m_systemInfo.DataPath = WithTrailingSeparator(m_systemInfo.SystemPath);
    m_createNewData = false;

    if (!IsZelDocumentTypeRegistered())
        RegisterWithWindows(aOptions.programPath.isEmpty() ? QCoreApplication::applicationFilePath() : aOptions.programPath);

    m_crashExitRequest = false;
    m_buffer = std::make_unique<BufferFolder>();
    // Thrown rather than returned: unwinding drops the splash and the hourglass before
    // CreateZelvanaSystem shows the message.
    if (!m_buffer->isValid())
        throw std::runtime_error(
            QStringLiteral("cannot create the buffer folder: %1").arg(m_buffer->errorString()).toStdString());

    ProcessFormats();
    m_lastApplicationExitwasNormal = true;
    // The lambda looks up the system and its company at each call, so a change of current company
    // redirects the company settings key without installing the provider again.
    SetSettingsCompanyCodeProvider([] {
        const TZelCompany *company = g_system ? g_system->CurrentCompany() : nullptr;
        return company ? company->Code() : QString();
    });
    splash.reset();

    const DataRootChoice root = FindDataRoot(defaultRoot);
    m_dataPathRoot = root.root;
    m_createNewData = root.createNewData;
    if (FindCompanies(m_dataPathRoot, m_companies)) m_systemInfo.DataPath = m_dataPathRoot;
    for (const TZelTableClassEntry &entry : ZelTableClasses())
        if (entry.scope == tsGlobal) m_registers.RegisterTableClass(*entry.tableClass, true);
    // Set last, so an exception in any earlier step leaves the object not ready.
    m_ready = true;
}

TZelSystem *ZelvanaSystem() { return g_system; }

bool CreateZelvanaSystem() { return CreateZelvanaSystem(ZelStartupOptions()); }

bool CreateZelvanaSystem(const ZelStartupOptions &aOptions) {
    // The old object must be gone before the new one is constructed: its destructor sets the
    // installed registers to null, which would otherwise undo what the new constructor has just
    // installed.
    g_owned.reset();
    g_owned = std::make_unique<TZelSystem>();
    try {
        g_owned->Start(aOptions);
    } catch (const std::exception &e) {
        // Start-up would otherwise end without a word.
        g_owned.reset();
        ShowAppMessage(FormatStr(kRuntimeError, {QString::fromUtf8(e.what())}));
        return false;
    } catch (...) {
        g_owned.reset();
        ShowAppMessage(FormatStr(kRuntimeError, {QStringLiteral("unknown error")}));
        return false;
    }
    // A refusal here returns false but keeps the started object, so ZelvanaSystem() still returns
    // it until FreeZelvanaSystem runs; after a failed Start it returns null.
    if (AnsiCodePageCharset() != kArabicCharset) {
        ShowAppMessage(kCodePageRefused);
        return false;
    }
    return g_owned->Ready();
}

void FreeZelvanaSystem() {
    // Runs first because it goes through the installed registers, which the destructor uninstalls.
    ReleaseTables();
    g_owned.reset();
}

bool ReleaseTables() { return ZelRegisters().ReleaseTables(); }

}  // namespace zel
