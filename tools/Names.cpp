/*
 * Holds three constant tables, of first names, last names and clubs, and lends each out as a
 * read-only span over static storage, so a caller may keep the span or the pointers in it for the
 * whole run and frees nothing. The tables have no changing state and need no set-up call. The
 * player generator picks entries by a random index reduced to the table's length, so both the
 * order and the number of entries shape its result: editing a table changes the players that come
 * out of the same seed.
 */
#include "tools/Names.h"

namespace pwdata {

namespace {

// The generator's index is the remainder of a 64-bit random number divided by the length of this
// list. Adding or removing one entry therefore changes nearly every draw, not just those that hit
// the new name. The text is read with fromLatin1, so an entry must stay within Latin-1 characters;
// an accent saved as UTF-8 would come out as two characters.
constexpr const char* kFirst[] = {
    "Aaron", "Adam", "Adrian", "Alan", "Albert", "Alex", "Alvin", "Andre", "Andrew", "Anthony",
    "Antonio", "Austin", "Barry", "Ben", "Bennett", "Blake", "Brad", "Brandon", "Brent", "Brett",
    "Brian", "Brock", "Bryce", "Byron", "Caleb", "Calvin", "Cameron", "Carl", "Carlos", "Carter",
    "Casey", "Cedric", "Chad", "Chase", "Chris", "Clarence", "Clay", "Clint", "Cody", "Colby",
    "Cole", "Colin", "Connor", "Corey", "Craig", "Curtis", "Dale", "Dalton", "Damon", "Dan",
    "Dante", "Darius", "Darnell", "Darren", "Dave", "Dean", "Derek", "Derrick", "Desmond", "Devin",
    "Dexter", "Dominic", "Donald", "Donovan", "Doug", "Drew", "Dustin", "Dwayne", "Dylan", "Earl",
    "Eddie", "Edgar", "Elijah", "Elliott", "Emmett", "Eric", "Ethan", "Evan", "Felix", "Frank",
    "Gabriel", "Garrett", "Gavin", "Gene", "Glenn", "Grant", "Greg", "Hank", "Harold", "Hayden",
    "Hector", "Henry", "Hunter", "Ian", "Isaac", "Isaiah", "Ivan", "Jack", "Jacob", "Jake",
    "Jamal", "James", "Jared", "Jarvis", "Jason", "Jay", "Jeff", "Jeremy", "Jerome", "Jesse",
    "Joel", "Johnny", "Jonah", "Jordan", "Jorge", "Julian", "Justin", "Keith", "Kendall", "Kenny",
    "Kevin", "Kirk", "Kyle", "Lance", "Larry", "Lawrence", "Leon", "Levi", "Logan", "Lonnie",
    "Louis", "Lucas", "Luke", "Malcolm", "Malik", "Marcus", "Mario", "Marshall", "Martin", "Marvin",
    "Mason", "Max", "Micah", "Miles", "Mitchell", "Morgan", "Nate", "Neil", "Nelson", "Nick",
    "Noah", "Nolan", "Oliver", "Omar", "Oscar", "Owen", "Parker", "Pat", "Paul", "Perry",
    "Pete", "Phil", "Preston", "Quentin", "Quinn", "Ralph", "Randall", "Ray", "Reggie", "Reid",
    "Rex", "Rick", "Riley", "Rob", "Rodney", "Roger", "Roland", "Ron", "Ross", "Roy",
    "Russell", "Ryan", "Sam", "Scott", "Sean", "Seth", "Shane", "Shawn", "Simon", "Spencer",
    "Stan", "Steve", "Ted", "Terrell", "Terry", "Theo", "Tim", "Toby", "Todd", "Tom",
    "Tony", "Travis", "Trent", "Trevor", "Troy", "Tyler", "Vance", "Vernon", "Victor", "Vince",
    "Wade", "Walter", "Warren", "Wayne", "Wesley", "Will", "Xavier", "Zach", "Zane", "Zeke",
};

// Some names, such as Logan, Quinn and Tyler, stand in both lists, so a player can be called Logan
// Logan: uniqueness is kept for the pair, not for each half. The product of the two lengths must
// not fall below the number of named players, 710 in the default pool (742 less the 32 defences),
// because the name search repeats until it meets an unused pair.
constexpr const char* kLast[] = {
    "Abbott", "Acosta", "Adkins", "Aldridge", "Alston", "Ames", "Archer", "Ashby", "Atkins",
    "Avery", "Bain", "Baldwin", "Banks", "Barlow", "Barrett", "Bartlett", "Bates", "Beasley",
    "Beck", "Benson", "Bishop", "Blackwell", "Blair", "Bolton", "Booker", "Bowen", "Bowman",
    "Boyd", "Bradford", "Bradshaw", "Brennan", "Briggs", "Brock", "Buckley", "Bullock", "Burke",
    "Burton", "Byers", "Cain", "Calhoun", "Cannon", "Carlson", "Carney", "Carver", "Chambers",
    "Chandler", "Chapman", "Church", "Clayton", "Cobb", "Coffey", "Colley", "Combs", "Conley",
    "Conner", "Conway", "Corbin", "Cortez", "Crane", "Crosby", "Cross", "Cummings", "Dalton",
    "Daugherty", "Dawson", "Deacon", "Dean", "Decker", "Dillard", "Dodson", "Donnelly", "Dorsey",
    "Downing", "Drake", "Duffy", "Dunlap", "Dunbar", "Durham", "Eaton", "Ellison", "Emerson",
    "English", "Espinoza", "Farley", "Farmer", "Faulkner", "Fenton", "Finch", "Fleming",
    "Fletcher", "Flynn", "Forbes", "Foster", "Fowler", "Franks", "Frazier", "Fuller", "Gaines",
    "Galloway", "Garner", "Garrison", "Gentry", "Gilbert", "Gill", "Glover", "Goodwin", "Graves",
    "Greer", "Griffith", "Grimes", "Guthrie", "Hale", "Haley", "Hammond", "Hancock", "Hardin",
    "Harmon", "Hartley", "Hatcher", "Hawkins", "Haynes", "Heath", "Hendricks", "Hester", "Hicks",
    "Hinton", "Hobbs", "Holden", "Holloway", "Hooper", "Horne", "Houston", "Howell", "Huff",
    "Hurley", "Ingram", "Irwin", "Jacobs", "Jarvis", "Jennings", "Joyner", "Keller", "Kemp",
    "Kendrick", "Kent", "Kerr", "Kirby", "Knox", "Lamb", "Langley", "Larson", "Lawson",
    "Layton", "Leach", "Lindsey", "Lloyd", "Logan", "Lowe", "Lucas", "Lyons", "Maddox", "Malone",
    "Mann", "Marsh", "Maxwell", "McBride", "McCall", "McCoy", "McKenzie",
    "McNeil", "Mercer", "Merritt", "Monroe", "Morrow", "Mosley", "Mullins", "Nash", "Newman",
    "Noble", "Norris", "Norton", "Oakley", "Oliver", "Osborne", "Pace", "Parrish",
    "Patton", "Pearson", "Pennington", "Pittman", "Pope", "Preston",
    "Pruitt", "Quinn", "Ramsey", "Randall", "Rankin", "Reeves", "Riggs", "Rhodes", "Roach",
    "Rollins", "Rowe", "Rutledge", "Sampson", "Sawyer", "Schultz", "Sellers", "Sexton", "Shaffer",
    "Shelton", "Sherman", "Shields", "Sims", "Slater", "Sloan", "Spears", "Stanton",
    "Steele", "Stokes", "Strickland", "Summers", "Sutton", "Swanson", "Talley", "Tate", "Terrell",
    "Thornton", "Tillman", "Townsend", "Trent", "Tyler", "Underwood", "Vance", "Vaughn", "Walsh",
    "Walton", "Ware", "Waters", "Watkins", "Weber", "Whitaker", "Whitfield", "Wilcox", "Wiley",
    "Winters", "Wolfe", "Woodard", "Workman", "Wyatt", "Yates", "York", "Zimmerman",
};

// The generator shuffles positions in this table and deals them out, so reordering the rows moves
// players to other clubs. The number of rows is also the length of one dealing round; the default
// pool has 32 DEF entries, so one round gives each club exactly one defence. City alone does not
// identify a club (LA and LAC, NYG and NYJ share theirs), which is why a defence is named by city
// and nickname together.
constexpr NflClub kClubs[] = {
    {"ARI", "Arizona", "Cardinals"},     {"ATL", "Atlanta", "Falcons"},
    {"BAL", "Baltimore", "Ravens"},      {"BUF", "Buffalo", "Bills"},
    {"CAR", "Carolina", "Panthers"},     {"CHI", "Chicago", "Bears"},
    {"CIN", "Cincinnati", "Bengals"},    {"CLE", "Cleveland", "Browns"},
    {"DAL", "Dallas", "Cowboys"},        {"DEN", "Denver", "Broncos"},
    {"DET", "Detroit", "Lions"},         {"GB", "Green Bay", "Packers"},
    {"HOU", "Houston", "Texans"},        {"IND", "Indianapolis", "Colts"},
    {"JAX", "Jacksonville", "Jaguars"},  {"KC", "Kansas City", "Chiefs"},
    {"LA", "Los Angeles", "Rams"},       {"LAC", "Los Angeles", "Chargers"},
    {"LV", "Las Vegas", "Raiders"},      {"MIA", "Miami", "Dolphins"},
    {"MIN", "Minnesota", "Vikings"},     {"NE", "New England", "Patriots"},
    {"NO", "New Orleans", "Saints"},     {"NYG", "New York", "Giants"},
    {"NYJ", "New York", "Jets"},         {"PHI", "Philadelphia", "Eagles"},
    {"PIT", "Pittsburgh", "Steelers"},   {"SEA", "Seattle", "Seahawks"},
    {"SF", "San Francisco", "49ers"},    {"TB", "Tampa Bay", "Buccaneers"},
    {"TEN", "Tennessee", "Titans"},      {"WAS", "Washington", "Commanders"},
};

}  // namespace

// Each span takes its length from the array type, so a table can grow or shrink without a count to
// update here.
std::span<const char* const> FirstNames() { return kFirst; }
std::span<const char* const> LastNames() { return kLast; }
std::span<const NflClub> NflClubs() { return kClubs; }

}  // namespace pwdata
