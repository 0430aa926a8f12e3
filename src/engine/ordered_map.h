/*
 * Keeps the entries in a list, in insertion order, with a hash index from each key to its list
 * node for quick lookup. An insertion appends to the list and then records the node, and a removal
 * takes the key out of both, so the two must be changed together. List nodes do not move, so
 * iterators and references to an entry last until that entry is erased.
 */
#pragma once
// A map that walks its entries in the order they were first inserted. The game's registries and
// records are walked in insertion order, so every map that is iterated uses this one.

#include <cstddef>
#include <list>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace lumera {

// The key is stored twice, in the list and in the index, so it must be copyable as well as
// hashable.
template <class Key, class Value, class Hash = std::hash<Key>>
class InsertionMap {
  public:
    using value_type = std::pair<const Key, Value>;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;

    InsertionMap() = default;
    InsertionMap(std::initializer_list<std::pair<Key, Value>> init) {
        for (const auto& [k, v] : init) {
            // A repeated key keeps its first place and takes its last value: {a, 1}, {b, 2}, {a,
            // 3} gives a = 3, then b = 2.
            insert_or_assign(k, v);
        }
    }
    // Copied entry by entry, because the index holds iterators into its own list; a memberwise
    // copy would point into the other map.
    InsertionMap(const InsertionMap& other) {
        for (const auto& [k, v] : other) {
            insert_or_assign(k, v);
        }
    }
    InsertionMap& operator=(const InsertionMap& other) {
        if (this != &other) {
            clear();
            for (const auto& [k, v] : other) {
                insert_or_assign(k, v);
            }
        }
        return *this;
    }
    // Moving a list hands over its nodes, so the iterators in the moved index stay valid.
    InsertionMap(InsertionMap&&) noexcept = default;
    InsertionMap& operator=(InsertionMap&&) noexcept = default;

    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    bool contains(const Key& key) const { return index_.count(key) != 0; }
    std::size_t count(const Key& key) const { return index_.count(key); }

    iterator find(const Key& key) {
        auto it = index_.find(key);
        return it == index_.end() ? items_.end() : it->second;
    }
    const_iterator find(const Key& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? items_.end() : const_iterator(it->second);
    }

    // Inserts a default value at the end when the key is new.
    Value& operator[](const Key& key) {
        auto it = index_.find(key);
        if (it != index_.end()) {
            return it->second->second;
        }
        items_.emplace_back(key, Value{});
        auto last = std::prev(items_.end());
        index_.emplace(key, last);
        return last->second;
    }

    Value& at(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) {
            throw std::out_of_range("InsertionMap::at");
        }
        return it->second->second;
    }
    const Value& at(const Key& key) const {
        auto it = index_.find(key);
        if (it == index_.end()) {
            throw std::out_of_range("InsertionMap::at");
        }
        return it->second->second;
    }

    // Keeps the original position of an existing key.
    std::pair<iterator, bool> insert_or_assign(const Key& key, Value value) {
        auto it = index_.find(key);
        if (it != index_.end()) {
            it->second->second = std::move(value);
            return {it->second, false};
        }
        items_.emplace_back(key, std::move(value));
        auto last = std::prev(items_.end());
        index_.emplace(key, last);
        return {last, true};
    }
    // Adds only when the key is new, like a dictionary's TryAdd.
    bool try_add(const Key& key, Value value) {
        // The value was taken by value, so one moved into the call is lost even when the key
        // already exists.
        if (contains(key)) {
            return false;
        }
        insert_or_assign(key, std::move(value));
        return true;
    }

    std::size_t erase(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) {
            return 0;
        }
        items_.erase(it->second);
        // Erased by iterator, not by key, since the key passed in may be a reference into the list
        // entry just freed.
        index_.erase(it);
        return 1;
    }
    iterator erase(iterator pos) {
        // The index goes first, while the key inside the node still exists. The returned iterator
        // is the next entry, so a loop can erase as it walks.
        index_.erase(pos->first);
        return items_.erase(pos);
    }
    void clear() {
        items_.clear();
        index_.clear();
    }

  private:
    std::list<value_type> items_;
    std::unordered_map<Key, iterator, Hash> index_;
};

}  // namespace lumera
