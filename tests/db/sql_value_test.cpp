#include "platform/db/database_url.h"
#include "platform/db/db_error.h"
#include "platform/db/sql_value.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace vq;
using namespace vq::db;

TEST(SqlValue, TimestampTextRoundTripsToTheMillisecond) {
    const DateTime dt = makeDateTime({2026, 12, 7}, {23, 59, 58, 999});
    EXPECT_EQ(formatTimestamp(dt), "2026-12-07 23:59:58.999");
    EXPECT_EQ(formatTimestamp(*parseTimestamp(formatTimestamp(dt))), "2026-12-07 23:59:58.999");
    EXPECT_EQ(formatTimestamp(DateTime{0}), "1899-12-30 00:00:00.000");
    EXPECT_EQ(formatTimestamp(makeDateTime({1850, 3, 1}, {6, 0, 0, 0})), "1850-03-01 06:00:00.000");
}

TEST(SqlValue, TimestampParsingAcceptsDriverFormsAndRejectsGarbage) {
    EXPECT_EQ(formatTimestamp(*parseTimestamp("2024-02-29")), "2024-02-29 00:00:00.000");
    EXPECT_EQ(formatTimestamp(*parseTimestamp("2024-02-29T10:11")), "2024-02-29 10:11:00.000");
    EXPECT_EQ(formatTimestamp(*parseTimestamp("2024-02-29 10:11:12.3456789")), "2024-02-29 10:11:12.346");
    EXPECT_EQ(formatTimestamp(*parseTimestamp("2024-02-29 10:11:12.9999")), "2024-02-29 10:11:12.999");
    EXPECT_EQ(formatTimestamp(*parseTimestamp("2024-02-29 10:11:12-03")), "2024-02-29 10:11:12.000");
    for (const char* bad : {"", "2023-02-29", "2024-13-01", "2024-01-01 24:00", "2024-01-01x", "01/02/2024",
                            "2024-01-01 10:11:12."})
        EXPECT_FALSE(parseTimestamp(bad)) << bad;
}

TEST(SqlValue, DoublesRoundTripExactly) {
    for (double d : {0.1, 1.0 / 3.0, 123.0, -0.0, 1e300, 2.5e-310}) {
        const std::string text = formatDouble(d);
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), d) << text;
    }
    EXPECT_EQ(formatDouble(123.0), "123");
    EXPECT_EQ(formatDouble(std::nan("")), "NaN");
}

TEST(DatabaseUrl, RecognisesBothDriversAndHidesPasswords) {
    EXPECT_EQ(parseDatabaseUrl("sqlite:/var/lib/vq/erp.db").target, "/var/lib/vq/erp.db");
    EXPECT_EQ(parseDatabaseUrl("sqlite::memory:").target, ":memory:");
    EXPECT_EQ(parseDatabaseUrl("sqlite:///tmp/x.db").target, "/tmp/x.db");
    const DatabaseUrl pg = parseDatabaseUrl("postgresql://erp:segredo@db1:5432/erp");
    EXPECT_EQ(pg.dialect, Dialect::PostgreSQL);
    EXPECT_EQ(pg.target, "postgresql://erp:segredo@db1:5432/erp");
    EXPECT_EQ(parseDatabaseUrl("postgresql:host=db1 dbname=erp").target, "host=db1 dbname=erp");
    EXPECT_EQ(redactUrl("postgresql://erp:segredo@db1:5432/erp"), "postgresql://erp:***@db1:5432/erp");
    EXPECT_EQ(redactUrl("postgresql:host=db1 password=segredo dbname=erp"),
              "postgresql:host=db1 password=*** dbname=erp");
    for (const char* bad : {"", "sqlite:", "mysql://x", "erp.db"})
        EXPECT_THROW(parseDatabaseUrl(bad), DbError) << bad;
}
