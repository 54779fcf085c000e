#pragma once

#include "core/windows1252.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace vendelo::testing {

// A saved site page from tests/fixtures, read as the transport reads answers.
inline QString fixturePage(const char* relativePath)
{
    QFile file(QStringLiteral(VENDELO_FIXTURES "/") + QString::fromLatin1(relativePath));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relativePath;
    return windows1252::decode(file.readAll());
}

}  // namespace vendelo::testing
