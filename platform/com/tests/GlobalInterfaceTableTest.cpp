/*
 * Tests the global interface table that CoCreateInstance hands out: every creation gives back the
 * same object, registering, fetching and revoking keep the object's references in balance, bad
 * registrations are refused, another thread can fetch only once it has initialised COM, and
 * concurrent registrations get distinct cookies. Each test runs in a fixture that initialises COM,
 * creates the table and records its size. TearDown then checks that the size has returned to that
 * count, so any test that leaves an entry behind fails.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/com/ClassRegistry.h"
#include "platform/com/ComInit.h"
#include "platform/com/GlobalInterfaceTable.h"
#include "platform/com/tests/FakeObjects.h"

namespace {

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros need a function that returns void;
// on failure the returned pointer stays empty.
ComPtr<IGlobalInterfaceTable> CreateTable() {
  ComPtr<IGlobalInterfaceTable> table;
  EXPECT_EQ(CoCreateInstance(CLSID_StdGlobalInterfaceTable, nullptr, CLSCTX_INPROC_SERVER,
                             IID_IGlobalInterfaceTable, table.ReleaseAndGetVoidAddress()),
            S_OK);
  return table;
}

class GlobalInterfaceTableTest : public ::testing::Test {
 protected:
  // Members are initialised in declaration order: COM first so CreateTable can work, then the
  // table, then before_. Reading the size after the table exists means the count already includes
  // whatever creating the table adds.
  ComInitScope com_;
  ComPtr<IGlobalInterfaceTable> table_ = CreateTable();
  std::size_t before_ = GlobalInterfaceTableSize();
  // Every test must revoke each cookie it registered, or the size differs here.
  void TearDown() override { EXPECT_EQ(GlobalInterfaceTableSize(), before_); }
};

TEST_F(GlobalInterfaceTableTest, EveryCreationYieldsTheOneTable) {
  ComPtr<IGlobalInterfaceTable> again = CreateTable();
  EXPECT_EQ(again.Get(), table_.Get());
}

TEST_F(GlobalInterfaceTableTest, RegisterGetRevokeBalanceReferences) {
  bool destroyed = false;
  auto* object = new ValueObject(1, &destroyed);
  DWORD cookie = 0;
  ASSERT_EQ(table_->RegisterInterfaceInGlobal(object, IID_IDispatch, &cookie), S_OK);
  EXPECT_NE(cookie, 0u);
  // Registration took a reference of its own, so dropping the creator's reference leaves the table
  // as the only owner.
  object->Release();  // the table keeps the object alive
  EXPECT_FALSE(destroyed);

  IDispatch* fetched = nullptr;
  ASSERT_EQ(
      table_->GetInterfaceFromGlobal(cookie, IID_IDispatch, reinterpret_cast<void**>(&fetched)),
      S_OK);
  EXPECT_EQ(fetched, static_cast<IDispatch*>(object));
  fetched->Release();
  // Revoking drops the table's reference, which is the last one, so the object is destroyed. After
  // that the stale cookie is refused by both revoke and get with E_INVALIDARG.
  EXPECT_EQ(table_->RevokeInterfaceFromGlobal(cookie), S_OK);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(table_->RevokeInterfaceFromGlobal(cookie), E_INVALIDARG);
  EXPECT_EQ(
      table_->GetInterfaceFromGlobal(cookie, IID_IDispatch, reinterpret_cast<void**>(&fetched)),
      E_INVALIDARG);
}

TEST_F(GlobalInterfaceTableTest, RefusesWhatItCannotHold) {
  auto object = MakeComObject<ValueObject>(1);
  // Starts at 7 so the test can see that a failed registration writes 0 back to the cookie.
  DWORD cookie = 7;
  EXPECT_EQ(table_->RegisterInterfaceInGlobal(object.Get(), IID_IGlobalInterfaceTable, &cookie),
            E_NOINTERFACE);
  EXPECT_EQ(cookie, 0u);
  EXPECT_EQ(table_->RegisterInterfaceInGlobal(nullptr, IID_IDispatch, &cookie), E_INVALIDARG);
  // A count of 1 shows that neither refused call kept a reference.
  EXPECT_EQ(object->ReferenceCount(), 1u);
}

TEST_F(GlobalInterfaceTableTest, OtherThreadsGetItOnlyAfterInitialisingCom) {
  auto object = MakeComObject<ValueObject>(4.5);
  DWORD cookie = 0;
  ASSERT_EQ(table_->RegisterInterfaceInGlobal(object.Get(), IID_IDispatch, &cookie), S_OK);
  HRESULT withoutCom = S_OK, withCom = E_FAIL;
  double value = 0;
  std::thread([&] {
    IDispatch* p = nullptr;
    // This thread has not initialised COM yet, so the fetch is expected to fail with E_UNEXPECTED.
    withoutCom =
        table_->GetInterfaceFromGlobal(cookie, IID_IDispatch, reinterpret_cast<void**>(&p));
    ComInitScope com;
    withCom = table_->GetInterfaceFromGlobal(cookie, IID_IDispatch, reinterpret_cast<void**>(&p));
    if (SUCCEEDED(withCom)) {
      DISPPARAMS none{nullptr, nullptr, 0, 0};
      VARIANT result;
      VariantInit(&result);
      // Reads the object's value property; the test takes it from dblVal and expects the 4.5 it
      // was made with.
      p->Invoke(DISPID_VALUE, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr);
      value = result.dblVal;
      p->Release();
    }
  }).join();
  EXPECT_EQ(withoutCom, E_UNEXPECTED);
  EXPECT_EQ(withCom, S_OK);
  EXPECT_EQ(value, 4.5);
  EXPECT_EQ(table_->RevokeInterfaceFromGlobal(cookie), S_OK);
  // Back to 1 because the thread released its fetched pointer and the revoke released the table's
  // reference.
  EXPECT_EQ(object->ReferenceCount(), 1u);
}

TEST_F(GlobalInterfaceTableTest, ConcurrentRegistrationsGetDistinctCookies) {
  auto object = MakeComObject<ValueObject>(1);
  std::vector<DWORD> cookies(8);
  std::vector<std::thread> threads;
  for (DWORD& cookie : cookies)
    threads.emplace_back(
        [&] { table_->RegisterInterfaceInGlobal(object.Get(), IID_IUnknown, &cookie); });
  for (auto& thread : threads) thread.join();
  // Sorting places equal cookies next to each other, so adjacent_find finds any duplicate.
  std::sort(cookies.begin(), cookies.end());
  EXPECT_EQ(std::adjacent_find(cookies.begin(), cookies.end()), cookies.end());
  // The reference from MakeComObject plus one for each of the 8 registrations gives 9.
  EXPECT_EQ(object->ReferenceCount(), 9u);
  for (DWORD cookie : cookies) EXPECT_EQ(table_->RevokeInterfaceFromGlobal(cookie), S_OK);
  EXPECT_EQ(object->ReferenceCount(), 1u);
}

}  // namespace
