#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

// A map from a key to a list of values, each list in the order its values were
// added. Removing values never removes a key: a key may stay with an empty list.
//
// Lists are held by shared pointer: a database made from another one (or from a
// map) shares its lists with it, so an in-place change such as RemoveData shows in
// both, while AddData gives its key a fresh copy of the list and leaves any sharer
// with the old one. GetData hands out the stored list itself; read it at once and
// keep no reference to it across a later AddData of that key.
template <typename T, typename W, typename Hash = std::hash<T>>
class GenericDatabase {
public:
    using List = std::vector<W>;
    using Map = std::unordered_map<T, std::shared_ptr<List>, Hash>;
    using Predicate = std::function<bool(const W&)>;

    GenericDatabase() = default;
    // Shares the other database's lists (see above); a plain copy would not.
    GenericDatabase(const GenericDatabase& other) = default;
    explicit GenericDatabase(const Map& map) : database(map) {}
    GenericDatabase& operator=(const GenericDatabase& other) = default;

    void AddData(const T& t, const W& w) {
        std::shared_ptr<List>& list = database[t];
        auto fresh = list ? std::make_shared<List>(*list) : std::make_shared<List>();
        fresh->push_back(w);
        list = std::move(fresh);
    }

    // A key whose list holds w, or the key type's default when there is none.
    T GetKeyByData(const W& w) const {
        for (const auto& [key, list] : database) {
            for (const W& value : *list) {
                if (value == w) {
                    return key;
                }
            }
        }
        return T{};
    }

    // Removes every value equal to w from t's list; the key stays.
    void RemoveData(const T& t, const W& w) {
        const auto it = database.find(t);
        if (it == database.end()) {
            return;
        }
        List& list = *it->second;
        for (std::size_t i = list.size(); i-- > 0;) {
            if (list[i] == w) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }

    void RemoveKeyFrom(const T& t) { database.erase(t); }

    // Gives t a new empty list (sharers keep the old one); nothing when t is absent.
    void ClearAllDataFrom(const T& t) {
        const auto it = database.find(t);
        if (it != database.end()) {
            it->second = std::make_shared<List>();
        }
    }

    // The most recently added value of t's list for which the predicate holds, or
    // the value type's default when none does.
    W SearchDataByPredicate(const T& t, const Predicate& predicate) const {
        const auto it = database.find(t);
        if (it == database.end()) {
            return W{};
        }
        const List& list = *it->second;
        for (std::size_t i = list.size(); i-- > 0;) {
            if (predicate(list[i])) {
                return list[i];
            }
        }
        return W{};
    }

    // When nothing matches this removes every default value of t's list.
    void SearchAndRemoveDataByPredicate(const T& t, const Predicate& predicate) {
        RemoveData(t, SearchDataByPredicate(t, predicate));
    }

    // t's stored list; an empty list that is not stored when t is absent.
    const List& GetData(const T& t) const {
        static const List kNone;
        const auto it = database.find(t);
        return it == database.end() ? kNone : *it->second;
    }

    const Map& GetAllData() const { return database; }
    bool ContainsAnyData() const { return !database.empty(); }
    int GetKeysCount() const { return static_cast<int>(database.size()); }
    int GetValueCount(const T& key) const {
        const auto it = database.find(key);
        return it == database.end() ? 0 : static_cast<int>(it->second->size());
    }
    void ClearData() { database.clear(); }

private:
    Map database;
};
