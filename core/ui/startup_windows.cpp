#include "core/ui/startup_windows.h"

namespace vendelo {

void StartupWindows::notAvailable() { ui_.showMessage(QString::fromLatin1(kNotAvailable)); }

// The listing editor instances (FormType 1 to 5) take these over.
void StartupWindows::showEditor(int) { notAvailable(); }

// The listing details instances (FormType 1 to 4) take this over.
void StartupWindows::showDetails(int) { notAvailable(); }

// The submission run with its progress window and password prompt.
void StartupWindows::submitOneListing() { notAvailable(); }
void StartupWindows::submitAllListings() { notAvailable(); }

// Ending, moving and relisting actions with the buyer prompt.
void StartupWindows::runListingAction(ListingAction) { notAvailable(); }

// The status update run.
void StartupWindows::updateAuctions() { notAvailable(); }

// The category refreshes with the changes window.
void StartupWindows::updateCategories(Site) { notAvailable(); }

// The defaults editor, shown modally.
void StartupWindows::editDefaults() { notAvailable(); }

}  // namespace vendelo
