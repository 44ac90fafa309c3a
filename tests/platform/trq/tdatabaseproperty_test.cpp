/*
 * Values are written through one property object and read back through others, on the same global
 * database and from a second workstation that shares it. The set name given at construction
 * separates both the values and the locks, so what "ZMV" holds is neither found nor blocked under
 * "LOHN". Each test builds its own demo data, so nothing carries over between them.
 */
#include <gtest/gtest.h>

#include "support/demodaten.h"
#include "trq/tdatabaseproperty.h"

TEST(TDatabaseProperty, TextsFlagsAndNumbersUnderKeyAndName) {
  testsupport::DemoDaten demo;
  PtBase* global = demo.Arbeitsplatz().GetGlobalBase();
  TRef<TDatabaseProperty> satz(new TDatabaseProperty(global, "ZMV"));
  EXPECT_EQ(satz->SetText("EStatKennung", "Kennung Ä1"), 0);
  EXPECT_EQ(satz->SetFlag("EStatTestMerker", true), 0);
  EXPECT_EQ(satz->SetLong("EStatWhichAbsender", 1), 0);
  EXPECT_EQ(satz->SetValue("7.1001.0", "ZMVParams", "Finanzamt"), 0);
  EXPECT_EQ(satz->SetValue("7.1001.0", "ZMVParams", "Statistische Ämter"), 0);  // replaces

  // Another object, another set of the same database, another workstation.
  TRef<TDatabaseProperty> wieder(new TDatabaseProperty(global, "ZMV"));
  EXPECT_EQ(wieder->GetText("EStatKennung"), "Kennung Ä1");
  EXPECT_TRUE(wieder->GetFlag("EStatTestMerker"));
  EXPECT_EQ(wieder->GetLong("EStatWhichAbsender"), 1);
  PtString wert("vorher");
  EXPECT_EQ(wieder->GetValue("7.1001.0", "ZMVParams", wert), 0);
  EXPECT_EQ(wert, "Statistische Ämter");
  // Filled again so that a failed read shows: both NotFound calls, one with an empty name and one
  // with index 1, must leave the old content in place.
  wert = "vorher";
  EXPECT_EQ(wieder->GetValue("7.1001.0", "", wert), PtErrCode::NotFound);
  EXPECT_EQ(wieder->GetValue("7.1001.0", "ZMVParams", wert, 1), PtErrCode::NotFound);
  EXPECT_EQ(wert, "vorher");
  // A missing flag reads as false and a missing text as empty, so these getters cannot tell "never
  // stored" from a stored false or "". GetValue can, through its return code.
  EXPECT_FALSE(wieder->GetFlag("GibtEsNicht"));

  TRef<TDatabaseProperty> anderer(new TDatabaseProperty(global, "LOHN"));
  EXPECT_EQ(anderer->GetText("EStatKennung"), "");

  auto zweiter = demo.ZweiterArbeitsplatz();
  TRef<TDatabaseProperty> fremd(new TDatabaseProperty(zweiter->GetGlobalBase(), "ZMV"));
  EXPECT_EQ(fremd->GetText("EStatKennung"), "Kennung Ä1");
}

TEST(TDatabaseProperty, LockHoldsBetweenWorkstations) {
  testsupport::DemoDaten demo;
  auto zweiter = demo.ZweiterArbeitsplatz();
  TRef<TDatabaseProperty> hier(new TDatabaseProperty(demo.Arbeitsplatz().GetGlobalBase(), "ZMV"));
  TRef<TDatabaseProperty> dort(new TDatabaseProperty(zweiter->GetGlobalBase(), "ZMV"));
  TRef<TDatabaseProperty> dortAnders(new TDatabaseProperty(zweiter->GetGlobalBase(), "LOHN"));
  ASSERT_EQ(hier->LockObject(), 0);
  EXPECT_EQ(dort->LockObject(), PtErrCode::LockedElsewhere);
  EXPECT_EQ(dortAnders->LockObject(), 0);  // another set has its own lock
  // The 0 is no proof that a lock was held: the next attempt still finds the set locked by the
  // other workstation.
  EXPECT_EQ(dort->UnLockObject(), 0);      // a lock it does not hold stays
  EXPECT_EQ(dort->LockObject(), PtErrCode::LockedElsewhere);
  EXPECT_EQ(hier->UnLockObject(), 0);
  EXPECT_EQ(dort->LockObject(), 0);
  // Releasing the object releases its lock.
  dort.Reset();
  EXPECT_EQ(hier->LockObject(), 0);

  // Without a database, locking and writing answer NotOpen, while reading falls back to the empty
  // text.
  TRef<TDatabaseProperty> ohneDatenbank(new TDatabaseProperty(nullptr, "ZMV"));
  EXPECT_EQ(ohneDatenbank->LockObject(), PtErrCode::NotOpen);
  EXPECT_EQ(ohneDatenbank->SetText("a", "b"), PtErrCode::NotOpen);
  EXPECT_EQ(ohneDatenbank->GetText("a"), "");
}
