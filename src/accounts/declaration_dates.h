#pragma once
// The declaration dates of a year as the declaration tab shows them, loaded into the workspace
// for the roll-ups and the workspace set-up.

#include "core/company/workspace.h"

namespace zel {

// The declaration dates of aYear from its DeclarationDates record; without one, from the working
// year in ComboInfo: the calendar year, no postponement and no late months. Stores nothing.
DeclarationDateValues DeclarationDatesOf(TZelWorkspace &aWorkspace, int aYear);

// Fills DeclarationDates from the DeclarationDates record of aYear; without one, from the working
// year in ComboInfo: the calendar year, no postponement and no late months.
// Calls the workspace's DeclarationDatesLoaded hook afterwards, so the declaration tab shows them.
void LoadDeclarationDates(TZelWorkspace &aWorkspace, int aYear);

// Writes the workspace's DeclarationDates into the DeclarationDates record of aYear: edits it when
// it exists, else appends it. One post.
void SaveDeclarationDates(TZelWorkspace &aWorkspace, int aYear);

}  // namespace zel
