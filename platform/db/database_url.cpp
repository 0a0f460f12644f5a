#include "platform/db/database_url.h"

#include "platform/db/db_error.h"
#include "platform/db/sql_text.h"

namespace vq::db {

namespace {
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && equalsNoCase(text.substr(0, prefix.size()), prefix);
}
} // namespace

DatabaseUrl parseDatabaseUrl(std::string_view url) {
    DatabaseUrl out;
    if (startsWithNoCase(url, "sqlite:")) {
        out.dialect = Dialect::SQLite;
        std::string_view path = url.substr(7);
        if (path.substr(0, 2) == "//")
            path.remove_prefix(2);
        out.target = std::string(path);
    } else if (startsWithNoCase(url, "postgresql://") || startsWithNoCase(url, "postgres://")) {
        out.dialect = Dialect::PostgreSQL;
        out.target = std::string(url);
    } else if (startsWithNoCase(url, "postgresql:")) {
        out.dialect = Dialect::PostgreSQL;
        out.target = std::string(url.substr(11));
    }
    if (out.target.empty())
        throw DbError(DbErrorKind::Refused,
                      "Endereço de banco de dados não reconhecido: \"" + redactUrl(url) +
                          "\". Use sqlite:ARQUIVO ou postgresql://usuario@maquina:porta/banco.");
    return out;
}

std::string redactUrl(std::string_view url) {
    std::string out(url);
    // URI form: scheme://user:password@host
    const auto scheme = out.find("://");
    if (scheme != std::string::npos) {
        const auto at = out.find('@', scheme + 3);
        const auto colon = out.find(':', scheme + 3);
        if (at != std::string::npos && colon != std::string::npos && colon < at)
            out.replace(colon + 1, at - colon - 1, "***");
    }
    // key=value form and URI query parameters: password=...
    const std::string upper = upperAscii(out);
    auto pos = upper.find("PASSWORD=");
    while (pos != std::string::npos) {
        const auto start = pos + 9;
        auto end = out.find_first_of(" &", start);
        if (end == std::string::npos)
            end = out.size();
        out.replace(start, end - start, "***");
        pos = upperAscii(out).find("PASSWORD=", start + 3);
    }
    return out;
}

} // namespace vq::db
