#pragma once

#include "core/app_state.h"

namespace vendelo {

// The main window's commands whose windows and runs live elsewhere: the listing editor and
// details instances that start-up creates, the submission run, the ending and moving actions,
// the status update, the category refreshes and the defaults editor. Start-up provides the one
// implementation; the window only says which command the user chose, after it has positioned
// the view's record set on the selected listing where the command needs one.
class ListingCommands {
public:
    enum class ListingAction { EndAuction, MoveAuction, MoveToAuctionSite, MoveToUnsold, MoveToSold, DeleteItem };

    virtual ~ListingCommands() = default;

    // The listing editor instance with FormType 1 to 5, shown without being modal.
    virtual void showEditor(int formType) = 0;
    // The listing details instance with FormType 1 to 4, shown without being modal.
    virtual void showDetails(int formType) = 0;
    virtual void submitOneListing() = 0;
    virtual void submitAllListings() = 0;
    virtual void runListingAction(ListingAction action) = 0;
    virtual void updateAuctions() = 0;
    virtual void updateCategories(Site site) = 0;
    // The defaults editor, shown modally.
    virtual void editDefaults() = 0;
    // Whether an open listing editor holds changes that have not been saved; ending the program
    // asks first.
    virtual bool hasUnsavedWork() const = 0;
};

}  // namespace vendelo
