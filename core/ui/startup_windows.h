#pragma once

#include "core/user_interface.h"
#include "listings/listing_commands.h"

namespace vendelo {

// The window instances and runs that start-up creates for the main window's commands: the five
// listing editor instances, the four listing details instances, the submission run, the ending
// and moving actions, the status update, the category refreshes and the defaults editor.
// A command whose window is not built yet tells the user so and changes nothing.
class StartupWindows : public ListingCommands {
public:
    explicit StartupWindows(UserInterface& ui) : ui_(ui) {}

    static constexpr char kNotAvailable[] = "This command is not available yet.";

    void showEditor(int formType) override;
    void showDetails(int formType) override;
    void submitOneListing() override;
    void submitAllListings() override;
    void runListingAction(ListingAction action) override;
    void updateAuctions() override;
    void updateCategories(Site site) override;
    void editDefaults() override;

private:
    void notAvailable();

    UserInterface& ui_;
};

}  // namespace vendelo
