/*
 * Supplies the fixed table of anchor points around which a new world's rivals are scattered.
 * CreateRivals draws a row at random as each rival's home, and draws again, independently, for a
 * second city, which may therefore land on the same row. FindSpot then shifts the row's
 * coordinates by a random offset until it meets free land, so a row marks a neighbourhood and not
 * a final city position. The table is read-only, and its size feeds both the draw and the spread
 * of the offsets.
 */
#include "service/places.h"

namespace lumera::service {

// The list must never be empty, because CreateRivals divides by its size and takes a remainder by
// it. With the present 111 rows, the spread stays at its floor of 0.35 degrees until the count
// passes 2775, where sqrt(2775 / 111) * 0.07 reaches 0.35.
const std::vector<Place>& RivalPlaces() {
    // Row order and row count are part of what a seed means: the draw is an index modulo the size,
    // so inserting, removing or moving a row gives a different world for the same seed. Rows are
    // equally weighted, so a country with several rows gets more rivals. Fields go by position as
    // name, country, latitude, longitude in degrees, south and west negative; swapped coordinates
    // would still compile. Each point needs land within the spread, or FindSpot gives up after 40
    // tries and that city is skipped. The country text is stored on the rival's account, while the
    // city's own country is looked up at its final spot.
    static const std::vector<Place> places = {
        // Europe
        {"Lisbon", "Portugal", 38.72, -9.14}, {"Madrid", "Spain", 40.42, -3.70},
        {"Seville", "Spain", 37.39, -5.98}, {"Lyon", "France", 45.76, 4.84},
        {"Paris", "France", 48.86, 2.35}, {"Brussels", "Belgium", 50.85, 4.35},
        {"Amsterdam", "Netherlands", 52.37, 4.90}, {"Berlin", "Germany", 52.52, 13.40},
        {"Munich", "Germany", 48.14, 11.58}, {"Zurich", "Switzerland", 47.37, 8.54},
        {"Milan", "Italy", 45.46, 9.19}, {"Rome", "Italy", 41.90, 12.50},
        {"Vienna", "Austria", 48.21, 16.37}, {"Prague", "Czechia", 50.08, 14.44},
        {"Warsaw", "Poland", 52.23, 21.01}, {"Budapest", "Hungary", 47.50, 19.04},
        {"Bucharest", "Romania", 44.43, 26.10}, {"Athens", "Greece", 37.98, 23.73},
        {"Stockholm", "Sweden", 59.33, 18.07}, {"Oslo", "Norway", 59.91, 10.75},
        {"Helsinki", "Finland", 60.17, 24.94}, {"Kyiv", "Ukraine", 50.45, 30.52},
        {"Birmingham", "United Kingdom", 52.49, -1.89}, {"Dublin", "Ireland", 53.35, -6.26},
        {"Moscow", "Russia", 55.76, 37.62}, {"Kazan", "Russia", 55.79, 49.12},
        // Asia
        {"Ankara", "Turkey", 39.93, 32.86}, {"Tehran", "Iran", 35.69, 51.39},
        {"Riyadh", "Saudi Arabia", 24.71, 46.68}, {"Baghdad", "Iraq", 33.31, 44.36},
        {"Tashkent", "Uzbekistan", 41.30, 69.24}, {"Almaty", "Kazakhstan", 43.24, 76.89},
        {"Novosibirsk", "Russia", 55.01, 82.93}, {"Irkutsk", "Russia", 52.29, 104.28},
        {"Yakutsk", "Russia", 62.03, 129.73}, {"Anadyr", "Russia", 64.73, 177.51},
        {"Delhi", "India", 28.61, 77.21}, {"Mumbai", "India", 19.08, 72.88},
        {"Bangalore", "India", 12.97, 77.59}, {"Kathmandu", "Nepal", 27.72, 85.32},
        {"Dhaka", "Bangladesh", 23.81, 90.41}, {"Bangkok", "Thailand", 13.76, 100.50},
        {"Hanoi", "Vietnam", 21.03, 105.85}, {"Kuala Lumpur", "Malaysia", 3.14, 101.69},
        {"Jakarta", "Indonesia", -6.21, 106.85}, {"Manila", "Philippines", 14.60, 120.98},
        {"Beijing", "China", 39.90, 116.41}, {"Chengdu", "China", 30.57, 104.07},
        {"Wuhan", "China", 30.59, 114.31}, {"Ulaanbaatar", "Mongolia", 47.89, 106.91},
        {"Seoul", "South Korea", 37.57, 126.98}, {"Osaka", "Japan", 34.69, 135.50},
        {"Sapporo", "Japan", 43.06, 141.35},
        // Africa
        {"Cairo", "Egypt", 30.04, 31.24}, {"Khartoum", "Sudan", 15.50, 32.56},
        {"Addis Ababa", "Ethiopia", 9.03, 38.74}, {"Nairobi", "Kenya", -1.29, 36.82},
        {"Kampala", "Uganda", 0.35, 32.58}, {"Kinshasa", "DR Congo", -4.44, 15.27},
        {"Lagos", "Nigeria", 6.52, 3.38}, {"Kano", "Nigeria", 12.00, 8.52},
        {"Accra", "Ghana", 5.60, -0.19}, {"Bamako", "Mali", 12.64, -8.00},
        {"Dakar", "Senegal", 14.72, -17.47}, {"Marrakesh", "Morocco", 31.63, -7.99},
        {"Algiers", "Algeria", 36.75, 3.06}, {"Tunis", "Tunisia", 36.81, 10.18},
        {"Luanda", "Angola", -8.84, 13.23}, {"Lusaka", "Zambia", -15.39, 28.32},
        {"Harare", "Zimbabwe", -17.83, 31.05}, {"Johannesburg", "South Africa", -26.20, 28.05},
        {"Antananarivo", "Madagascar", -18.88, 47.51},
        // North and Central America
        {"Anchorage", "United States", 61.22, -149.90}, {"Vancouver", "Canada", 49.28, -123.12},
        {"Calgary", "Canada", 51.05, -114.07}, {"Winnipeg", "Canada", 49.90, -97.14},
        {"Toronto", "Canada", 43.65, -79.38}, {"Montreal", "Canada", 45.50, -73.57},
        {"Seattle", "United States", 47.61, -122.33}, {"Denver", "United States", 39.74, -104.99},
        {"Dallas", "United States", 32.78, -96.80}, {"Chicago", "United States", 41.88, -87.63},
        {"Atlanta", "United States", 33.75, -84.39}, {"Phoenix", "United States", 33.45, -112.07},
        {"Mexico City", "Mexico", 19.43, -99.13}, {"Monterrey", "Mexico", 25.69, -100.32},
        {"Guatemala City", "Guatemala", 14.63, -90.51}, {"Havana", "Cuba", 23.11, -82.37},
        // South America
        {"Bogota", "Colombia", 4.71, -74.07}, {"Caracas", "Venezuela", 10.48, -66.90},
        {"Quito", "Ecuador", -0.18, -78.47}, {"Lima", "Peru", -12.05, -77.04},
        {"La Paz", "Bolivia", -16.50, -68.15}, {"Manaus", "Brazil", -3.12, -60.02},
        {"Brasilia", "Brazil", -15.79, -47.88}, {"Sao Paulo", "Brazil", -23.55, -46.63},
        {"Asuncion", "Paraguay", -25.26, -57.58}, {"Santiago", "Chile", -33.45, -70.67},
        {"Cordoba", "Argentina", -31.42, -64.18}, {"Buenos Aires", "Argentina", -34.60, -58.38},
        // Oceania
        {"Perth", "Australia", -31.95, 115.86}, {"Alice Springs", "Australia", -23.70, 133.88},
        {"Brisbane", "Australia", -27.47, 153.03}, {"Sydney", "Australia", -33.87, 151.21},
        {"Melbourne", "Australia", -37.81, 144.96}, {"Auckland", "New Zealand", -36.85, 174.76},
        {"Christchurch", "New Zealand", -43.53, 172.64}, {"Port Moresby", "Papua New Guinea", -9.44, 147.18},
        {"Suva", "Fiji", -18.14, 178.44},
        // Antarctica
        {"McMurdo Station", "Antarctica", -77.85, 166.67}, {"Vostok Station", "Antarctica", -78.46, 106.84},
    };
    // The vector is built once, on the first call, and lives until the program ends, so callers
    // may keep references to its rows, as CreateRivals does with a rival's home.
    return places;
}

}  // namespace lumera::service
