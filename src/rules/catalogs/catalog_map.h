#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lumera {

// The insertion-ordered map of the rule tables: rows and per-level values are walked in the order
// they were entered (a new quest is picked by its position). The tables know no engine, so that
// the local service can share them; this is their own small map, with the names of the engine's
// InsertionMap and of the standard containers.
//
// Entries live in a vector; a hash index maps a key to its slot. Erasing is linear, which suits
// small tables.
template <class Key, class Value, class Hash = std::hash<Key>, class Equal = std::equal_to<Key>>
class CatalogMap {
  public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<Key, Value>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    CatalogMap() = default;
    CatalogMap(std::initializer_list<value_type> entries) {
        for (const auto& entry : entries) {
            insert_or_assign(entry.first, entry.second);
        }
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() {
        entries_.clear();
        index_.clear();
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    bool contains(const Key& key) const { return index_.find(key) != index_.end(); }

    iterator find(const Key& key) {
        auto it = index_.find(key);
        return it == index_.end() ? entries_.end() : entries_.begin() + it->second;
    }
    const_iterator find(const Key& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? entries_.end() : entries_.begin() + it->second;
    }

    // The value under the key, or null when the key is absent.
    Value* get(const Key& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    const Value* get(const Key& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }

    Value& at(const Key& key) {
        if (Value* value = get(key)) {
            return *value;
        }
        throw std::out_of_range("CatalogMap::at: no such key");
    }
    const Value& at(const Key& key) const {
        if (const Value* value = get(key)) {
            return *value;
        }
        throw std::out_of_range("CatalogMap::at: no such key");
    }

    // The entry at a position in insertion order, from 0.
    value_type& at_index(std::size_t position) { return entries_.at(position); }
    const value_type& at_index(std::size_t position) const { return entries_.at(position); }

    // Inserts a default value at the end when the key is absent.
    Value& operator[](const Key& key) { return try_emplace(key).first->second; }

    // Inserts at the end when the key is absent; an existing entry keeps its value and place.
    template <class... Args>
    std::pair<iterator, bool> try_emplace(const Key& key, Args&&... args) {
        auto it = index_.find(key);
        if (it != index_.end()) {
            return {entries_.begin() + it->second, false};
        }
        index_.emplace(key, entries_.size());
        entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                              std::forward_as_tuple(std::forward<Args>(args)...));
        return {entries_.end() - 1, true};
    }

    std::pair<iterator, bool> insert(const value_type& entry) {
        return try_emplace(entry.first, entry.second);
    }

    // Replaces the value of an existing entry in its place, or appends a new entry.
    template <class V>
    std::pair<iterator, bool> insert_or_assign(const Key& key, V&& value) {
        auto [it, inserted] = try_emplace(key, std::forward<V>(value));
        if (!inserted) {
            it->second = std::forward<V>(value);
        }
        return {it, inserted};
    }

    // Removes the key; the others keep their order. Returns the number removed (0 or 1).
    std::size_t erase(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) {
            return 0;
        }
        const std::size_t position = it->second;
        index_.erase(it);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
        for (std::size_t i = position; i < entries_.size(); ++i) {
            index_[entries_[i].first] = i;
        }
        return 1;
    }

    friend bool operator==(const CatalogMap& a, const CatalogMap& b) {
        return a.entries_ == b.entries_;
    }

  private:
    std::vector<value_type> entries_;
    std::unordered_map<Key, std::size_t, Hash, Equal> index_;
};

}  // namespace lumera
