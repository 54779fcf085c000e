#pragma once

#include "core/windows1252.h"

#include <QByteArrayView>
#include <QString>
#include <cstddef>
#include <cstdint>

// A fuzz input as the transport hands a page to the readers: its bytes read in Windows-1252.
inline QString pageFrom(const uint8_t* data, size_t size)
{
    return vendelo::windows1252::decode(
        QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
}

// The services host the readers look for in high-bid links; the seeds use the same.
inline const QString kFuzzServicesHost = QStringLiteral("http://cgi.ebay.com");
