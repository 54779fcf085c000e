#pragma once

#include "editor/description_html.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vendelo {

namespace db {
class Recordset;
}

// "Now" for the preview's times, replaceable in tests.
using Clock = std::function<QDateTime()>;
QDateTime systemNow();

// The defaults that a preview page shows.
struct PreviewDefaults {
    bool previewPictures = false;
    bool addShopLink = false;
    QString shopLink;  // BuildShopLink's paragraph
    QString ebayUserName;
    QString uAuctionUserName;
    QString amazonUserName;
    int payment = 0;
    int shipping = 0;
    bool shipInternational = false;

    static PreviewDefaults fromDefaults(const db::Recordset& defaults, const Settings& settings);
};

// The editor's values at the moment "Preview Listing" is clicked.
struct PreviewInput {
    int site = 0;  // the selected site entry's code
    QString title;
    QString location;
    QString category;  // the caption of LBLselected
    QString startingPrice;
    QString picture;  // without its "http://", untrimmed
    QString quantity;
    std::optional<int> auctionType;  // the selected type entry's code
    std::optional<int> lengthDays;   // the selected length entry's code
    QString description;
    int templateNumber = kNoTemplate;
    ColorValue backColor = kWhite;
    ColorValue foreColor = kBlack;
    PreviewDefaults defaults;
};

// The accepted payment methods, from the defaults' bit set.
QString paymentText(int payment);
// Who pays shipping, and whether the seller ships abroad.
QString shippingText(int shipping, bool shipInternational);

// The lines of the site's imitated item page, without line ends.
QStringList previewPageLines(const PreviewInput& input, const QDateTime& now, const QLocale& locale = QLocale());

// Writes the lines to a file in Windows-1252, each ended by CR LF, readable by its owner only.
// Returns an empty text on success, else what went wrong.
QString writePreviewFile(const QString& path, const QStringList& lines);

}  // namespace vendelo
