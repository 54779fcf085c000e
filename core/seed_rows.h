#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vendelo::seed {

struct Region {
    QString name;
    int number;  // eBay's code of the region
};

// Amazon's countries in the order the defaults editor lists them, United States first.
const QStringList& amazonCountryNames();
// Amazon's country code of each row of amazonCountryNames(), in the same order.
QList<int> amazonCountryCodes();

// eBay's regional listing choices, "Do not list regionally" first.
const QList<Region>& ebayRegions();

}  // namespace vendelo::seed
