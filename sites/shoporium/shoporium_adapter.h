#pragma once

#include "sites/site_adapter.h"

namespace vendelo {

// MODshoporium: puts a listing into the seller's Shoporium shop as a fixed-price item, and takes
// an item out of the shop again.
class MODshoporium : public ListingSubmitter, public ListingEnder {
public:
    explicit MODshoporium(SiteServices& services);

    static constexpr char kUnableToConnect[] = "Unable to connect to Shoporium";
    static constexpr char kSubmitError[] = "An error has occured while submitting your item to Shoporium.";
    static constexpr char kRemoveError[] = "An error has occured while removing your item from Shoporium.";

    // The listing is the record set of the new listings view, positioned on it. True when the item
    // is in the shop (`fixed` set); false, after its message, otherwise.
    bool SubmitItem(db::Recordset& listing);
    // True when Shoporium confirmed the removal and `fixed`, `closed` and `enddate` were stored.
    bool RemoveItem(const QString& itemNumber, db::Recordset& listing);

    int submit(db::Recordset& listing) override { return SubmitItem(listing) ? 1 : 0; }
    bool end(const QString& itemNumber, db::Recordset& listing) override { return RemoveItem(itemNumber, listing); }

private:
    Credentials& account();
    QString host() const;

    SiteServices& s_;
};

}  // namespace vendelo
