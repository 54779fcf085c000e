#pragma once

#include "categories/category_reconciliation.h"
#include "core/app_state.h"
#include "core/user_interface.h"

#include <QString>

namespace vendelo {
class WebTransport;
}

namespace vendelo::categories {

// frmCategoryUpdate as the refresh sees it.
class CategoryChangesWindow {
public:
    virtual ~CategoryChangesWindow() = default;
    // Sets the caption, empties the list, shows the window without being modal, hides the main
    // window and calls start (the finished flag cleared, the hourglass on the window).
    virtual void begin(const QString& caption) = 0;
    // One change, at the end of the list.
    virtual void addLine(const QString& line) = 0;
    // The site gave no answer: the main window is shown again and this window hidden.
    virtual void abandon() = 0;
    // The finished flag set and the pointer back to the default: the user may close the window.
    virtual void done() = 0;
};

inline constexpr char kDoneMessage[] = "Done Updating Categories";
inline constexpr char kErrorMessage[] = "Error Updating Categories";

// "Updating eBay Categories" and so on.
QString refreshCaption(Site site);
// Where the site offers its categories: its add-item page, on the host of its setting.
QString categoryPageHost(Site site, const Settings& settings);
QString categoryPagePath(Site site, const Settings& settings);

// The whole refresh of one site's category table: fetches the site's page through the transport
// and applies it. An empty answer leaves the table untouched and says "Unable to connect to ...".
void refreshCategories(Site site, AppState& state, WebTransport& transport, UserInterface& ui,
                       CategoryChangesWindow& window);

enum class RefreshOutcome { Done, NotACategoryPage, Failed };

// Everything after a non-empty answer: reads the whole page, then reconciles the table with it
// inside one transaction, letting window events run before each entry and listing each change
// as it is made; then the new listings whose category went away; then done and the closing
// message. A page that yields no root, or a write that fails, leaves the table exactly as it was
// (marks included) and ends in "Error Updating Categories".
RefreshOutcome applyCategoryPage(Site site, const QString& page, db::Database& database, UserInterface& ui,
                                 CategoryChangesWindow& window);

}  // namespace vendelo::categories
