// The lists the player generator draws from: common first and last names
// (every player of the default pool is invented from them) and the 32 NFL
// clubs with their abbreviations, cities and nicknames.
#pragma once

#include <span>

namespace pwdata {

std::span<const char* const> FirstNames();
std::span<const char* const> LastNames();

struct NflClub {
    const char* abbrev;    // as the player table stores it ("BUF", "LA")
    const char* city;      // "Buffalo", "Los Angeles"
    const char* nickname;  // "Bills", "Rams"
};
std::span<const NflClub> NflClubs();  // 32 clubs, by abbreviation

}  // namespace pwdata
