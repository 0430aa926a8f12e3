/*
 * Loads the countries and their borders from a folder into one WorldData, then answers lookups by
 * name, by ISO code and by point. Load parses countries.json first, because borders.bin names its
 * countries only by their position in that list. Reader decodes the binary stream strictly in
 * order, and failed checks throw with the file's path. Load hands the result out as const, and the
 * lookups return pointers and spans into its country list, so they stay valid only while that
 * WorldData lives.
 */
#include "world/world_data.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "world/land_geometry.h"

namespace lumera {

namespace {

// A stored 1234567 stands for 12.34567 degrees.
constexpr double kQuantum = 1e-5;  // degrees per stored coordinate step

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads the varint stream written by the baking script.
class Reader {
  public:
    Reader(const std::string& bytes, std::string name) : bytes_(bytes), name_(std::move(name)) {}

    // Seven bits a byte, lowest group first, the top bit set while more follow: AC 02 gives 44 +
    // (2 << 7) = 300. A number still unfinished after ten bytes is refused.
    std::uint64_t Varint() {
        std::uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (pos_ >= bytes_.size())
                Fail("ends early");
            const auto byte = static_cast<unsigned char>(bytes_[pos_++]);
            value |= std::uint64_t(byte & 0x7f) << shift;
            if ((byte & 0x80) == 0)
                return value;
        }
        Fail("has a malformed number");
    }
    // Zigzag coding keeps small negative steps short: 0, 1, 2, 3 decode to 0, -1, 1, -2. Negating
    // before subtracting one keeps the lowest value from overflowing.
    std::int64_t Signed() {
        const std::uint64_t z = Varint();
        return (z & 1) ? -static_cast<std::int64_t>(z >> 1) - 1 : static_cast<std::int64_t>(z >> 1);
    }
    // Callers size vectors by the result, so a damaged count must fail here, before it can ask for
    // a huge allocation. The file's byte count serves as a limit since every element takes at
    // least one byte.
    std::size_t Count(std::size_t limit) {
        const std::uint64_t n = Varint();
        if (n > limit)
            Fail("has an implausible count");
        return static_cast<std::size_t>(n);
    }
    // Compares at the start of the bytes and sets the position outright, so it has to come before
    // any other read.
    void Expect(std::string_view magic) {
        if (bytes_.compare(0, magic.size(), magic) != 0)
            Fail("is not a world border file");
        pos_ = magic.size();
    }
    // Points of one ring or line, converted to world units.
    template <typename Out>
    void Points(Out& out) {
        const std::size_t n = Count(bytes_.size());
        // Each point is stored as a step from the one before, and the sums restart at zero for
        // each ring: x steps of 100000 and 50000 give 1 and 1.5 degrees.
        std::int64_t x = 0;
        std::int64_t y = 0;
        for (std::size_t i = 0; i < n; ++i) {
            x += Signed();
            y += Signed();
            out.push_back(land::Point(static_cast<double>(x) * kQuantum * kUnitsPerDegree,
                                      static_cast<double>(y) * kQuantum * kUnitsPerDegree));
        }
    }
    bool AtEnd() const { return pos_ == bytes_.size(); }
    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error(name_ + " " + what);
    }

  private:
    // Not a copy: the string must outlive the reader.
    const std::string& bytes_;
    std::string name_;
    std::size_t pos_ = 0;
};

}  // namespace

// Defaulted here, where land_geometry.h is included: a unique_ptr can delete a land::Geometry only
// where that type is complete.
WorldData::~WorldData() = default;

std::shared_ptr<const WorldData> WorldData::Load(const std::filesystem::path& folder) {
    std::shared_ptr<WorldData> data(new WorldData());

    const auto countriesPath = folder / "countries.json";
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(ReadFile(countriesPath));
        for (const auto& c : doc.at("countries")) {
            Country country;
            country.name = c.at("name").get<std::string>();
            country.officialName = c.value("official", country.name);
            country.iso2 = c.at("iso2").get<std::string>();
            country.iso3 = c.at("iso3").get<std::string>();
            country.hasLand = c.value("land", false);
            if (const auto label = c.find("label"); label != c.end()) {
                const auto lonLat = label->get<std::vector<double>>();
                if (lonLat.size() != 2)
                    throw std::runtime_error(countriesPath.string() + ": the label point of " +
                                             country.name + " is not a longitude and latitude");
                // The file puts longitude first, LatLon latitude: [10, 50] becomes latitude 50,
                // longitude 10.
                country.labelPoint = LatLon{lonLat[1], lonLat[0]};
                country.labelRoom = std::max(0.0, c.value("labelRoom", 0.0));
            }
            country.cityNames = c.value("cities", std::vector<std::string>{});
            data->countries_.push_back(std::move(country));
        }
    } catch (const nlohmann::json::exception& e) {
        // The parser's messages don't name the file, so its path is added; the runtime_errors
        // thrown above already carry it and pass by this handler.
        throw std::runtime_error(countriesPath.string() + ": " + e.what());
    }
    for (std::size_t i = 0; i < data->countries_.size(); ++i) {
        data->byName_.emplace(data->countries_[i].name, i);
        data->byIso2_.emplace(data->countries_[i].iso2, i);
    }

    const auto bordersPath = folder / "borders.bin";
    const std::string bytes = ReadFile(bordersPath);
    Reader in(bytes, bordersPath.string());
    in.Expect("LMWB");
    if (in.Varint() != 1)
        in.Fail("has an unknown format version");
    if (in.Varint() != data->countries_.size())
        in.Fail("does not match countries.json");

    std::vector<land::CountryPolygon> polygons(in.Count(bytes.size()));
    for (auto& cp : polygons) {
        // An index, checked by the same limit test: of 200 countries, 199 passes and 200 fails.
        cp.country = static_cast<int>(in.Count(data->countries_.size() - 1));
        const std::size_t rings = in.Count(bytes.size());
        if (rings == 0)
            in.Fail("has a polygon without rings");
        in.Points(cp.polygon.outer());
        // The count includes the outer ring, so 3 rings mean 2 holes; zero was refused above, as
        // the subtraction would wrap.
        cp.polygon.inners().resize(rings - 1);
        for (auto& hole : cp.polygon.inners())
            in.Points(hole);
        // Closes the rings and gives them the winding Boost.Geometry expects, which the point test
        // in CountryAt relies on.
        land::bg::correct(cp.polygon);
    }
    std::vector<land::Line> borders(in.Count(bytes.size()));
    for (auto& line : borders)
        in.Points(line);
    if (!in.AtEnd())
        in.Fail("has trailing bytes");

    data->geometry_ =
        std::make_unique<land::Geometry>(land::MakeLayer(std::move(polygons), std::move(borders)));
    return data;
}

const Country* WorldData::FindCountry(std::string_view name) const {
    const auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : &countries_[it->second];
}

const Country* WorldData::FindCountryByIso2(std::string_view iso2) const {
    const auto it = byIso2_.find(std::string(iso2));
    return it == byIso2_.end() ? nullptr : &countries_[it->second];
}

const Country* WorldData::CountryAt(WorldPoint point) const {
    const land::Point p(point.x, point.y);
    const land::Layer& layer = geometry_->Full();
    const Country* found = nullptr;
    // The index narrows the search by bounding box, then covered_by tests the real outline, border
    // included. Once a country is found, the null check spares the remaining candidates that
    // costly test.
    layer.polygonIndex.query(
        land::bgi::contains(p) && land::bgi::satisfies([&](const land::Indexed& v) {
            return found == nullptr && land::bg::covered_by(p, layer.polygons[v.second].polygon);
        }),
        boost::make_function_output_iterator([&](const land::Indexed& v) {
            if (found == nullptr)
                found = &countries_[layer.polygons[v.second].country];
        }));
    return found;
}

std::span<const std::string> WorldData::CityNames(std::string_view country) const {
    const Country* c = FindCountry(country);
    if (c == nullptr)
        return {};
    return c->cityNames;
}

}  // namespace lumera
