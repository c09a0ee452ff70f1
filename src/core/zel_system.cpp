/*
 * Keeps the one system object in a file-local pointer, fills it from the data root and frees it
 * after the tables.
 */
#include "core/zel_system.h"

#include "core/data_root.h"
#include "core/zel_register.h"

namespace zel {

namespace {
std::unique_ptr<TZelSystem> g_system;
}

TZelSystem::TZelSystem() = default;
TZelSystem::~TZelSystem() = default;

TZelSystem *ZelvanaSystem() { return g_system.get(); }

bool CreateZelvanaSystem() {
    // The object is reachable from here on, but Ready() stays false until the companies are found.
    g_system = std::make_unique<TZelSystem>();
    const DataRootChoice root = FindDataRoot();
    g_system->m_dataPathRoot = root.root;
    g_system->m_createNewData = root.createNewData;
    FindCompanies(root.root, g_system->m_companies);
    g_system->m_ready = true;
    return true;
}

void FreeZelvanaSystem() {
    // Tables go first, while the system object still exists.
    ReleaseTables();
    g_system.reset();
}

bool ReleaseTables() { return ZelRegisters().ReleaseTables(); }

}  // namespace zel
