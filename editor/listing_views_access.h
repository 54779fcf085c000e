#pragma once

#include "core/db/recordset.h"
#include "listings/listing_views.h"

#include <optional>

namespace vendelo {

// What the listing editor needs from the main window: its views' record sets, the selected row
// of each view's grid, refreshing a view, and the seller's defaults row (DATdefaults).
class ListingViewsAccess {
public:
    virtual ~ListingViewsAccess() = default;

    virtual db::Recordset& viewRecordset(views::View view) = 0;
    // The bookmark of the first selected row of the view's grid; none when no row is selected.
    virtual std::optional<db::Bookmark> selectedBookmark(views::View view) = 0;
    // Reads the view's record set again, then shows it in its grid.
    virtual void refreshView(views::View view) = 0;
    virtual const db::Recordset& defaults() = 0;
};

// Opens a file in the user's web browser; the browser layer reports its own failures.
class FileBrowser {
public:
    virtual ~FileBrowser() = default;
    virtual void openFileInBrowser(const QString& path) = 0;
};

}  // namespace vendelo
