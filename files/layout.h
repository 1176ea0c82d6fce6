#pragma once
// A data file's layout, written down once: its values in file order, their
// types, the lists and their counts, which blocks are strict and which are
// tolerant, and whether the reader empties its target first. One engine
// reads, writes and dumps every file from such a description.
//
//   Layout<IdCounters> l;
//   l.tolerant();                              // the whole file is tolerant
//   l.field("Employee", &IdCounters::employee); // type follows the member
//
//   Layout<DeptList> d;
//   d.count("Count", ValueType::Long, &DeptList::depts, 301);
//   d.entries("Departments", &DeptList::depts, nameAndIdLayout);  // strict block
//   d.tolerant();
//   d.entries("Departments", &DeptList::depts, addressLayout);    // later block
//
// A list is stored entry by entry with one entries() over all its fields, or
// field by field with one entries() per field. Reading: a failure in a strict
// node fails the read and leaves the target as it was (emptied first where
// the layout says so); a failure inside a tolerant node ends the read
// normally with what was read so far in place.
#include "files/prefault.h"
#include "files/recordtext.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

#include <array>
#include <atomic>
#include <memory>
#include <type_traits>
#include <vector>

namespace kotori::files {

struct ReadResult {
  enum class Status {
    Ok,       // every value was read
    Partial,  // the file ends, line end and all, where a tolerant block begins (an
              // older file); what was read is in place
    Missing,  // the file does not exist
    Failed    // damaged: the file cannot be opened, a strict value is missing or wrong
              // (the target stays as it was), or a tolerant block met a value that
              // does not fit, or the file ends inside a block or inside its last
              // line, or leaves lines after its last value (what was read is in
              // place); never written over automatically
  };
  Status status = Status::Ok;
  int line = 0;     // where the read stopped (1-based), for Partial and Failed
  QString message;  // why, for Partial and Failed (developer text, not for the user)
  // What was read is in place (for Partial always; for Failed when the damage
  // lies in a tolerant block or at the file's end).
  bool keptRead = false;
  // The lines after the last value the layout reads. A whole file of this
  // program leaves none; lines left over are what a lowered count line
  // leaves, and make the file damaged.
  int linesLeft = 0;

  bool ok() const { return status == Status::Ok || status == Status::Partial; }
  // What was read can be shown: the file was read, or it is damaged only
  // after its first block. Such a file is still never written automatically.
  bool usable() const { return ok() || keptRead; }
  explicit operator bool() const { return ok(); }
  static ReadResult missing() { return {Status::Missing, 0, QStringLiteral("file does not exist")}; }
  static ReadResult failed(QString why, int line = 0) { return {Status::Failed, line, std::move(why)}; }
};

QString statusName(ReadResult::Status s);

namespace detail {

template <class T> struct TypeOf;
template <> struct TypeOf<QString> { static constexpr ValueType value = ValueType::String; };
template <> struct TypeOf<std::int16_t> { static constexpr ValueType value = ValueType::Integer; };
template <> struct TypeOf<std::int32_t> { static constexpr ValueType value = ValueType::Long; };
template <> struct TypeOf<float> { static constexpr ValueType value = ValueType::Single; };
template <> struct TypeOf<double> { static constexpr ValueType value = ValueType::Double; };
template <> struct TypeOf<bool> { static constexpr ValueType value = ValueType::Boolean; };
template <> struct TypeOf<Variant> { static constexpr ValueType value = ValueType::Variant; };

template <class T> std::optional<T> readValue(RecordReader& r);
template <> inline std::optional<QString> readValue(RecordReader& r) { return r.readString(); }
template <> inline std::optional<std::int16_t> readValue(RecordReader& r) { return r.readInteger(); }
template <> inline std::optional<std::int32_t> readValue(RecordReader& r) { return r.readLong(); }
template <> inline std::optional<float> readValue(RecordReader& r) { return r.readSingle(); }
template <> inline std::optional<double> readValue(RecordReader& r) { return r.readDouble(); }
template <> inline std::optional<bool> readValue(RecordReader& r) { return r.readBoolean(); }
template <> inline std::optional<Variant> readValue(RecordReader& r) { return r.readVariant(); }

inline void writeValue(RecordWriter& w, const QString& v) { w.writeString(v); }
inline void writeValue(RecordWriter& w, std::int16_t v) { w.writeInteger(v); }
inline void writeValue(RecordWriter& w, std::int32_t v) { w.writeLong(v); }
inline void writeValue(RecordWriter& w, float v) { w.writeSingle(v); }
inline void writeValue(RecordWriter& w, double v) { w.writeDouble(v); }
inline void writeValue(RecordWriter& w, bool v) { w.writeBoolean(v); }
inline void writeValue(RecordWriter& w, const Variant& v) { w.writeVariant(v); }

QJsonValue toJson(const QString& v);
QJsonValue toJson(std::int16_t v);
QJsonValue toJson(std::int32_t v);
QJsonValue toJson(float v);
QJsonValue toJson(double v);
QJsonValue toJson(bool v);
QJsonValue toJson(const Variant& v);

enum class Step { Ok, Stop, Fail };  // Stop: a tolerant block ended the read

// Records why a read ended at the reader's current place. why names a value
// that was read but does not fit (a count out of range).
//
// A tolerant block ends the read quietly in both cases, keeping what was
// read; a file that simply ends there is taken for Partial here, and
// Layout::read keeps that only where the file ends whole at a block's start.
// A value that does not fit is damage (Failed) in every kind of file, so
// that nothing writes the file again automatically and the values after the
// bad line are never lost.
[[gnu::cold, gnu::noinline]] inline Step stop(const RecordReader& r, bool tolerant, ReadResult& result,
                                             const QString& why = {}) {
  const bool fileEnded = why.isEmpty() && r.errorLine() > r.lineCount();
  result.status = tolerant && fileEnded ? ReadResult::Status::Partial : ReadResult::Status::Failed;
  result.keptRead = tolerant;
  result.line = r.errorLine() ? r.errorLine() : r.lineNumber();
  result.message = !why.isEmpty() ? why : (r.error().isEmpty() ? QStringLiteral("value does not fit") : r.error());
  return tolerant ? Step::Stop : Step::Fail;
}

// How a node reaches its value inside a record: a member, or any callable
// T&(R&) such as one slot of an array member. Nodes hold it by its own type,
// so that reaching a value is a direct call, not a type-erased one.
template <class R, class T>
struct Member {
  T R::*member;
  T& operator()(R& r) const { return r.*member; }
};

template <class Access, class R, class T>
inline constexpr bool kReaches = std::is_same_v<std::invoke_result_t<const Access&, R&>, T&>;

// The size of the last file a layout read or wrote: the first size of the
// writer's buffer, so that a file read and written again is built in one
// piece. Only a hint; layouts are shared, so it is kept atomically.
struct SizeHint {
  mutable std::atomic<qsizetype> bytes{0};
  SizeHint() = default;
  SizeHint(const SizeHint& o) : bytes(o.get()) {}
  SizeHint& operator=(const SizeHint& o) {
    set(o.get());
    return *this;
  }
  qsizetype get() const { return bytes.load(std::memory_order_relaxed); }
  void set(qsizetype n) const { bytes.store(n, std::memory_order_relaxed); }
};

// One node of a layout: a value, a count, an array or a block over a list.
template <class R>
struct Node {
  virtual ~Node() = default;
  virtual Step read(RecordReader& r, R& target, bool tol, ReadResult& res) const = 0;
  virtual void write(RecordWriter& w, const R& source) const = 0;
  virtual void dump(const R& source, QJsonObject& out) const = 0;
  // A list's count: what follows it belongs to the same block, so no
  // version ends its file right after it.
  virtual bool isCount() const { return false; }
  bool tolerant = false;
};

template <class R, class T, class Access>
struct FieldNode : Node<R> {
  FieldNode(QString n, Access a) : name(std::move(n)), access(std::move(a)) {}
  QString name;
  Access access;
  Step read(RecordReader& r, R& t, bool tol, ReadResult& res) const override {
    auto v = readValue<T>(r);
    if (!v) return stop(r, tol, res);
    access(t) = std::move(*v);
    return Step::Ok;
  }
  void write(RecordWriter& w, const R& s) const override { writeValue(w, access(const_cast<R&>(s))); }
  void dump(const R& s, QJsonObject& out) const override { out.insert(name, toJson(access(const_cast<R&>(s)))); }
};

template <class R, class T, std::size_t N, class Access>
struct ArrayNode : Node<R> {
  ArrayNode(QString n, Access a) : name(std::move(n)), access(std::move(a)) {}
  QString name;
  Access access;
  Step read(RecordReader& r, R& t, bool tol, ReadResult& res) const override {
    auto& a = access(t);
    for (auto& slot : a) {
      auto v = readValue<T>(r);
      if (!v) return stop(r, tol, res);
      slot = std::move(*v);
    }
    return Step::Ok;
  }
  void write(RecordWriter& w, const R& s) const override {
    for (const auto& v : access(const_cast<R&>(s))) writeValue(w, v);
  }
  void dump(const R& s, QJsonObject& out) const override {
    QJsonArray a;
    for (const auto& v : access(const_cast<R&>(s))) a.append(toJson(v));
    out.insert(name, a);
  }
};

template <class R, class E, class Access>
struct CountNode : Node<R> {
  CountNode(QString n, ValueType t, Access a) : name(std::move(n)), type(t), access(std::move(a)) {}
  QString name;
  ValueType type;
  Access access;
  int capacity;
  bool negativeIsEmpty = false;
  bool isCount() const override { return true; }
  Step read(RecordReader& r, R& t, bool tol, ReadResult& res) const override {
    std::optional<std::int64_t> n;
    if (type == ValueType::Integer) {
      if (auto v = r.readInteger()) n = *v;
    } else if (auto v = r.readLong()) {
      n = *v;
    }
    if (!n) return stop(r, tol, res);
    if (*n < 0 && negativeIsEmpty) n = 0;
    if (*n < 0 || *n > capacity)
      return stop(r, tol, res, QStringLiteral("line %1: count %2 outside 0..%3").arg(r.lineNumber()).arg(*n).arg(capacity));
    auto& list = access(t);
    const auto count = static_cast<std::size_t>(*n);
    // A long list (a department's roster) is a few megabytes: its pages are
    // taken in one step before the entries are made.
    if (list.capacity() < count) reservePrefaulted(list, count);
    list.resize(count);
    return Step::Ok;
  }
  void write(RecordWriter& w, const R& s) const override {
    const auto n = access(const_cast<R&>(s)).size();
    if (type == ValueType::Integer) w.writeInteger(static_cast<std::int16_t>(n));
    else w.writeLong(static_cast<std::int32_t>(n));
  }
  void dump(const R& s, QJsonObject& out) const override {
    out.insert(name, static_cast<qint64>(access(const_cast<R&>(s)).size()));
  }
};

}  // namespace detail

template <class R>
class Layout {
 public:
  Layout() = default;
  Layout(const Layout&) = default;
  Layout& operator=(const Layout&) = default;

  // Nodes added after tolerant() are in later, tolerant blocks; strict()
  // switches back (rarely needed).
  Layout& tolerant() { tolerant_ = true; return *this; }
  Layout& strict() { tolerant_ = false; return *this; }
  // The reader empties its target before it reads (a missing or failed file
  // then leaves an empty target).
  Layout& emptiesTarget() { empties_ = true; return *this; }
  bool empties() const { return empties_; }

  // A value held by a member, or reached by access, a callable T&(R&) (the
  // same holds for array(), count() and entries()).
  template <class T>
  Layout& field(const QString& name, T R::*member) {
    return field<T>(name, detail::Member<R, T>{member});
  }
  template <class T, class Access>
  Layout& field(const QString& name, Access access) {
    static_assert(std::is_same_v<decltype(detail::TypeOf<T>::value), const ValueType>);
    static_assert(detail::kReaches<Access, R, T>);
    auto n = std::make_shared<detail::FieldNode<R, T, Access>>(name, std::move(access));
    return add(n);
  }

  template <class T, std::size_t N>
  Layout& array(const QString& name, std::array<T, N> R::*member) {
    return array<T, N>(name, detail::Member<R, std::array<T, N>>{member});
  }
  template <class T, std::size_t N, class Access>
  Layout& array(const QString& name, Access access) {
    static_assert(detail::kReaches<Access, R, std::array<T, N>>);
    auto n = std::make_shared<detail::ArrayNode<R, T, N, Access>>(name, std::move(access));
    return add(n);
  }

  // The count of a list, stored as an Integer or a Long. A count above the
  // capacity does not fit; so does one below zero, unless the file's format
  // reads it as an empty list (NegativeCount::Empty).
  enum class NegativeCount { DoesNotFit, Empty };
  template <class E>
  Layout& count(const QString& name, ValueType type, std::vector<E> R::*member, int capacity,
                NegativeCount negative = NegativeCount::DoesNotFit) {
    return count<E>(name, type, detail::Member<R, std::vector<E>>{member}, capacity, negative);
  }
  template <class E, class Access>
  Layout& count(const QString& name, ValueType type, Access access, int capacity,
                NegativeCount negative = NegativeCount::DoesNotFit) {
    static_assert(detail::kReaches<Access, R, std::vector<E>>);
    auto n = std::make_shared<detail::CountNode<R, E, Access>>(name, type, std::move(access));
    n->capacity = capacity;
    n->negativeIsEmpty = negative == NegativeCount::Empty;
    return add(n);
  }

  // A block over every entry of a list (as its count set it): the values of
  // entryLayout for entry 0, then for entry 1, and so on. In a dump, blocks
  // over the same list merge into one array of entries named listName.
  template <class E>
  Layout& entries(const QString& listName, std::vector<E> R::*member, Layout<E> entryLayout) {
    return entries<E>(listName, detail::Member<R, std::vector<E>>{member}, std::move(entryLayout));
  }
  template <class E, class Access>
  Layout& entries(const QString& listName, Access access, Layout<E> entryLayout);

  // Reads a file's bytes into target.
  //
  // Every version of a file writes each of its blocks whole (a top-level
  // node, or a count with the list after it) and ends every line with its
  // line end. So a file is older (Partial) only when it ends, line end and
  // all, where a block begins; one that ends inside a block, ends inside its
  // last line (its line end or a text's closing quote lost), or leaves lines
  // after its last value (a lowered count) is damaged (Failed). What was
  // read of it stays in place (keptRead), but it is never taken for whole.
  ReadResult read(const QByteArray& bytes, R& target) const {
    R work = empties_ ? R{} : target;
    sizeHint_.set(bytes.size());
    RecordReader reader(bytes);
    ReadResult result;
    auto step = detail::Step::Ok;
    bool atBlockStart = false;  // where the read stopped, the file ended before a block
    for (std::size_t i = 0; i < nodes_.size() && step == detail::Step::Ok; ++i) {
      atBlockStart = reader.atEnd() && i > 0 && !nodes_[i - 1]->isCount();
      step = nodes_[i]->read(reader, work, nodes_[i]->tolerant, result);
    }
    if (step == detail::Step::Fail) {
      if (empties_) target = R{};
      return result;
    }
    target = std::move(work);
    if (result.status == ReadResult::Status::Failed) return result;
    const QString cut = cutEnd(bytes);
    if (!cut.isEmpty()) {
      result.status = ReadResult::Status::Failed;
      result.line = reader.lineCount();
      result.message = cut;
    } else if (result.status == ReadResult::Status::Partial && !atBlockStart) {
      result.status = ReadResult::Status::Failed;
      result.message = QStringLiteral("file ends inside a block (%1)").arg(result.message);
    } else if (result.status == ReadResult::Status::Ok && (result.linesLeft = reader.linesLeft()) > 0) {
      result.status = ReadResult::Status::Failed;
      result.line = reader.lineNumber() + 1;
      result.message = QStringLiteral("%1 lines left over after the last value").arg(result.linesLeft);
    }
    if (result.status == ReadResult::Status::Failed) result.keptRead = true;
    return result;
  }

  QByteArray write(const R& source) const {
    RecordWriter w(sizeHint_.get());
    writeNodes(w, source);
    QByteArray out = w.bytes();
    sizeHint_.set(out.size());
    return out;
  }

  QJsonObject dump(const R& source) const {
    QJsonObject o;
    dumpNodes(source, o);
    return o;
  }

  // Used by nested layouts; not for callers.
  detail::Step readNodes(RecordReader& r, R& t, bool inTolerant, ReadResult& result) const {
    for (const auto& n : nodes_) {
      const auto step = n->read(r, t, inTolerant || n->tolerant, result);
      if (step != detail::Step::Ok) return step;
    }
    return detail::Step::Ok;
  }
  void writeNodes(RecordWriter& w, const R& s) const {
    for (const auto& n : nodes_) n->write(w, s);
  }
  void dumpNodes(const R& s, QJsonObject& o) const {
    for (const auto& n : nodes_) n->dump(s, o);
  }

 private:
  Layout& add(std::shared_ptr<detail::Node<R>> n) {
    n->tolerant = tolerant_;
    nodes_.push_back(std::move(n));
    return *this;
  }

  std::vector<std::shared_ptr<const detail::Node<R>>> nodes_;
  bool tolerant_ = false;
  bool empties_ = false;
  detail::SizeHint sizeHint_;
};

namespace detail {

template <class R, class E, class Access>
struct EntriesNode : Node<R> {
  EntriesNode(QString n, Access a) : name(std::move(n)), access(std::move(a)) {}
  QString name;
  Access access;
  Layout<E> entry;
  Step read(RecordReader& r, R& t, bool tol, ReadResult& res) const override {
    for (auto& e : access(t)) {
      const auto step = entry.readNodes(r, e, tol, res);
      if (step != Step::Ok) return step;
    }
    return Step::Ok;
  }
  void write(RecordWriter& w, const R& s) const override {
    for (const auto& e : access(const_cast<R&>(s))) entry.writeNodes(w, e);
  }
  void dump(const R& s, QJsonObject& out) const override {
    const auto& list = access(const_cast<R&>(s));
    QJsonArray a = out.value(name).toArray();
    for (std::size_t i = 0; i < list.size(); ++i) {
      QJsonObject o = i < static_cast<std::size_t>(a.size()) ? a[static_cast<qsizetype>(i)].toObject() : QJsonObject();
      entry.dumpNodes(list[i], o);
      if (i < static_cast<std::size_t>(a.size())) a[static_cast<qsizetype>(i)] = o;
      else a.append(o);
    }
    out.insert(name, a);
  }
};

}  // namespace detail

template <class R>
template <class E, class Access>
Layout<R>& Layout<R>::entries(const QString& listName, Access access, Layout<E> entryLayout) {
  static_assert(detail::kReaches<Access, R, std::vector<E>>);
  auto n = std::make_shared<detail::EntriesNode<R, E, Access>>(listName, std::move(access));
  n->entry = std::move(entryLayout);
  return add(n);
}

}  // namespace kotori::files
