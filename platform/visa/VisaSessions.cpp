/*
 * Keeps two process-wide tables, each behind its own mutex in a function-local static: the
 * numbered VISA objects and the set of resource names marked cut. Objects are handed out as
 * shared_ptr, so a call that found an object keeps it alive while it is removed concurrently. Cut
 * marks are keyed by name, so they outlive the sessions that set them.
 */
#include "platform/visa/VisaSessions.h"

#include <map>
#include <set>

namespace visa {
namespace {

struct Table {
  std::mutex lock;
  std::map<ViObject, std::shared_ptr<VisaObject>> objects;
  ViObject next = 1;
};

Table& TheTable() {
  static Table table;
  return table;
}

struct CutMarks {
  std::mutex lock;
  std::set<std::string> resources;
};

CutMarks& TheCutMarks() {
  static CutMarks marks;
  return marks;
}

}  // namespace

ViSession AddObject(std::shared_ptr<VisaObject> object) {
  Table& t = TheTable();
  std::lock_guard guard(t.lock);
  // Numbers start at 1 and each add takes the next one; removed numbers are never put back.
  ViObject number = t.next++;
  t.objects.emplace(number, std::move(object));
  return number;
}

std::shared_ptr<VisaObject> FindObject(ViObject number) {
  Table& t = TheTable();
  std::lock_guard guard(t.lock);
  auto it = t.objects.find(number);
  return it == t.objects.end() ? nullptr : it->second;
}

bool RemoveObject(ViObject number) {
  std::vector<std::shared_ptr<VisaObject>> closing;  // destroyed outside the lock
  {
    Table& t = TheTable();
    std::lock_guard guard(t.lock);
    auto it = t.objects.find(number);
    if (it == t.objects.end()) return false;
    closing.push_back(it->second);
    bool manager = it->second->kind == VisaObject::Kind::ResourceManager;
    t.objects.erase(it);
    if (manager) {
      // Find lists and instruments both record their manager in owner, so this sweep removes
      // everything opened through it.
      for (auto child = t.objects.begin(); child != t.objects.end();) {
        if (child->second->owner == number) {
          closing.push_back(child->second);
          child = t.objects.erase(child);
        } else {
          ++child;
        }
      }
    }
  }
  return true;
}

std::size_t LiveObjectCount() {
  Table& t = TheTable();
  std::lock_guard guard(t.lock);
  return t.objects.size();
}

void MarkCut(const std::string& resource) {
  CutMarks& m = TheCutMarks();
  std::lock_guard guard(m.lock);
  // Marking a resource that is already marked changes nothing, since the set holds each name once.
  m.resources.insert(resource);
}

bool IsCut(const std::string& resource) {
  CutMarks& m = TheCutMarks();
  std::lock_guard guard(m.lock);
  return m.resources.contains(resource);
}

void DropCut(const std::string& resource) {
  CutMarks& m = TheCutMarks();
  std::lock_guard guard(m.lock);
  m.resources.erase(resource);
}

void ForgetCutMarks() {
  CutMarks& m = TheCutMarks();
  std::lock_guard guard(m.lock);
  m.resources.clear();
}

}  // namespace visa
