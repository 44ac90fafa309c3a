#pragma once
// EStatXML_4607: the quarterly earnings survey of the statistics offices as
// a DatML-RAW 2.0 document: its rows (in the variant of survey years from
// 2012 on or the older one), where each value comes from, the checks an
// order must pass, the document writer, the schema check and the reader of
// the offices' check protocol.
#include "objdb/ptblob.h"
#include "objdb/ptstring.h"
#include "objdb/ptstringcset.h"
#include "trq/tdatabaseproperty.h"
#include "trq/tobject.h"
#include "zmvestat/estatxmlformular.h"

class RQXMLItem;
class RQXMLTree;
struct ZMVMandantenDaten;

class EStatXML_4607 : public EStatXMLFormular {
 public:
  // The namespace of the DatML-RAW documents of a schema version.
  static PtString Namensraum(const PtString& sMajor, const PtString& sMinor);
  // The schema file of a version, relative to the data folder.
  static PtString SchemaDatei(const PtString& sMajor, const PtString& sMinor);

  // The rows follow the 2012 rule of the order's survey year (attribute
  // -101); without an order year that of ZMVFunc::GetUse2012.
  EStatXML_4607(ZMVMandantenDaten* pDaten, TAuftrag* pAuftrag, TZMVFormular* pFormular);
  ~EStatXML_4607() override;

  int ValidateIndividual(XMLZeile* pZeile, const PtString& sTag, PtString& sMeldung, int nLaenge,
                         bool bCounted) override;
  [[nodiscard]] int ValidateAll() override;
  int FillIndividual(XMLZeile* pZeile, int nId) override;
  PtString GetTagName(int nTyp) override;

  bool IsUse2012() const { return m_bUse2012; }
  // Every row value into the order's attribute of its id: 0, -1 without
  // order.
  [[nodiscard]] int GenerateAuftrag();
  // Whether the stored form has employees in a group: 1 yes, 0 no, -1 for
  // an empty group word, -2 without form.
  [[nodiscard]] int HasBeschaeftigte(const PtString& sErstes, const PtString& sZweites);

  int FillHeader(XMLZeile* pZeile);
  int FillOptionen(XMLZeile* pZeile);
  int FillProtokoll(XMLZeile* pZeile);
  int FillAbsender(XMLZeile* pZeile);
  int FillEmpfaenger(XMLZeile* pZeile);
  int FillErhebung(XMLZeile* pZeile);
  int FillBerichtszeitraum(XMLZeile* pZeile);
  int FillBerichtsempfaenger(XMLZeile* pZeile);
  int FillBerichtspflichtiger(XMLZeile* pZeile);
  int FillHmm(XMLZeile* pZeile);
  void InitCoreParameter() {}

  // --- document writer ---
  // The whole document from the order's attributes into the tree: -1
  // without tree, else 0.
  [[nodiscard]] int GenerateXMLStream(RQXMLTree* pTree);
  int GenerateAll(XMLZeile* pZeile, RQXMLItem* pParent);
  int GenerateIndividual(XMLZeile* pZeile, RQXMLItem* pParent);
  int BuildTreeHeader(XMLZeile* pZeile, RQXMLItem* pRoot);
  int BuildOptionen(XMLZeile* pZeile, RQXMLItem* pRoot);
  int BuildBerichtspflichtiger(XMLZeile* pZeile, RQXMLItem* pRoot);
  int BuildHmm(XMLZeile* pZeile, RQXMLItem* pRoot);
  int BuildMMGR(XMLZeile* pZeile, RQXMLItem* pItem);
  int BuildMMGRGering(XMLZeile* pZeile, RQXMLItem* pItem);
  int AddMMGRWert(XMLZeile* pLetzte);
  int BuildMMWert(XMLZeile* pZeile, RQXMLItem* pGruppe);
  int SetBeschaeftigte(XMLZeile* pZeile, RQXMLItem* pItem);
  int SetProtokoll(XMLZeile* pZeile, RQXMLItem* pItem);
  int SetIndividualValue(XMLZeile* pZeile, RQXMLItem* pItem);

  // --- schema check and check protocol ---
  // Validates a document against the schema of the version below the data
  // folder: 0 valid, 55 when an error or fatal error was reported; every
  // message goes into the set. A document with a DOCTYPE is refused.
  [[nodiscard]] int CheckXML(PtBlob& dokument, PtString sMajor, PtString sMinor, PtStringCSet& meldungen);
  // The offices' check protocol: 0 when it has a dokument and every status
  // of it, of each of its nachricht and each of their meldung is "OK"; -2
  // when one is not, or when the protocol is foreign or has no dokument;
  // kProtokollUnlesbar when it cannot be read (no XML, a DOCTYPE, larger
  // than the XML reader's bound or nested too deep), so that it is not kept;
  // -3 for an empty blob. The reason goes into the set, or else onto the
  // message queue.
  static constexpr int kProtokollUnlesbar = -4;
  [[nodiscard]] int CheckProtokoll(PtBlob& protokoll, PtStringCSet& gruende);
  [[nodiscard]] int CheckProtokoll(PtBlob& protokoll);

 private:
  void RegistriereZeilen();
  void RegistriereWertgruppen();
  long EinstellungZahl(const char* sSchluessel);
  PtString EinstellungText(const char* sSchluessel);
  // The form's slot 0 number (the client number) as text; empty without.
  PtString FormularNummer();
  // The mmgr/mm rules of one value row (head, count, last row).
  int BuildGruppe(XMLZeile* pZeile, bool bKopf, bool bZahl, bool bLetzte);

  TRef<TDatabaseProperty> m_pEinstellungen;
  ZMVMandantenDaten* m_pMandantenDaten;  // not owned
  XMLZeile* m_pGruppenKopf = nullptr;
  bool m_bGruppeHatBeschaeftigte = false;
  bool m_bKontaktVorhanden = false;
  bool m_bUse2012;
};
