-- The seed database shipped in the bundle as "kelvad.db". Every table and the
-- currency list come from here. A column added to a table after the first
-- release goes at the table's end and is listed in DTTables::addedColumns,
-- so that a file made from an older seed gains it when it is opened.
--
-- Every table's first column is "_id" with AUTOINCREMENT, so a row id is never
-- handed out twice: a deleted account's statements or cheques cannot attach
-- to the next new row. The other columns are in the order the entities read
-- them back by position. Account, card and reference numbers are TEXT so they
-- keep their leading zeros.

PRAGMA foreign_keys = OFF;
BEGIN TRANSACTION;

CREATE TABLE deposits (
  _id INTEGER PRIMARY KEY AUTOINCREMENT,
  number TEXT, name TEXT, currencyid INTEGER, type INTEGER,
  withdrawable REAL, netdeposited REAL, updatedat REAL, iban TEXT,
  isremoved INTEGER, ownership INTEGER, ispreferred INTEGER);

CREATE TABLE cards (
  _id INTEGER PRIMARY KEY AUTOINCREMENT,
  number TEXT, name TEXT, currencyid INTEGER, type INTEGER,
  withdrawable REAL, netdeposited REAL, updatedat REAL, isactive INTEGER,
  isremoved INTEGER, ownership INTEGER, ispreferred INTEGER);

CREATE TABLE loans (
  _id INTEGER PRIMARY KEY AUTOINCREMENT,
  number TEXT, name TEXT, amount REAL, status TEXT,
  immaturecount INTEGER, overduedcount INTEGER, payedoffcount INTEGER,
  nextinstallmentat REAL, overduedamount REAL, penaltysamount REAL,
  isremoved INTEGER, updatedat REAL, ownership INTEGER,
  detailAvailable INTEGER, automaticpayment TEXT);

CREATE TABLE loanpayments (
  _id INTEGER PRIMARY KEY AUTOINCREMENT,
  loanid INTEGER, referralnumber TEXT, amount REAL, description TEXT,
  committedat REAL);

CREATE TABLE statements (
  _id INTEGER PRIMARY KEY AUTOINCREMENT,
  financialaccountid INTEGER, type INTEGER, changeamount REAL,
  withdrawable REAL, committedat REAL, servernote TEXT, clientnote TEXT);

CREATE TABLE cheques (
  _id INTEGER PRIMARY KEY AUTOINCREMENT,
  number TEXT, amount REAL, status TEXT, maturesat REAL, changedat REAL,
  type INTEGER, chequebookid INTEGER, depositid INTEGER, updatedat REAL);

CREATE TABLE chequebooks (
  _id INTEGER PRIMARY KEY AUTOINCREMENT,
  depositid INTEGER, name TEXT, pagecount INTEGER, issuedat REAL);

CREATE TABLE periodics (
  _id INTEGER PRIMARY KEY AUTOINCREMENT,
  depositid INTEGER, type INTEGER, durationtype INTEGER, durationsize INTEGER);

CREATE TABLE standingorders (
  _id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT, sourceid INTEGER, targetid INTEGER, serial TEXT, status TEXT,
  description TEXT, isactive INTEGER, createdat REAL, startedat REAL,
  successcount INTEGER, failurecount INTEGER, suspendcount INTEGER,
  imaturecount INTEGER);

CREATE TABLE standingevents (
  _id INTEGER PRIMARY KEY AUTOINCREMENT,
  standingorderid INTEGER, documentnumber TEXT, status TEXT,
  issuccess INTEGER, trycount INTEGER, transactionamount REAL,
  transferredamount REAL, transactionat REAL, transferredat REAL);

CREATE TABLE incomingevents (
  _id INTEGER PRIMARY KEY AUTOINCREMENT,
  sourceid INTEGER, targetid INTEGER, orderserial TEXT, eventserial TEXT,
  documentnumber TEXT, status TEXT, issuccess INTEGER, trycount INTEGER,
  transactionamount REAL, transferredamount REAL, transactionat REAL,
  transferredat REAL);

CREATE TABLE transactions (
  _id INTEGER PRIMARY KEY AUTOINCREMENT,
  sourceid INTEGER, sourcetag TEXT, targetid INTEGER, targettag TEXT,
  type INTEGER, amount REAL, committedat REAL, referralnumber TEXT,
  outcome INTEGER, requesttag TEXT, targetsign TEXT, typedvalues TEXT);

CREATE TABLE billpayments (
  _id INTEGER PRIMARY KEY AUTOINCREMENT,
  billingid INTEGER, paymentid TEXT, amount REAL, committedat REAL,
  referralnumber TEXT);

CREATE TABLE utilitybills (
  _id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT, code TEXT);

CREATE TABLE branchinfos (
  _id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT, code TEXT, address TEXT, telnumber TEXT, faxnumber TEXT);

CREATE TABLE currencys (
  _id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT, code TEXT, description TEXT, ispreferred INTEGER);

CREATE TABLE currencyrates (
  _id INTEGER PRIMARY KEY AUTOINCREMENT,
  currencyid INTEGER, shopingprice REAL, sellingprice REAL, updatedat REAL);

CREATE TABLE interestplans (
  _id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT, code TEXT, rate REAL, description TEXT, currencyid INTEGER,
  updatedat REAL);

CREATE TABLE loanplans (
  _id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT, code TEXT, rate REAL, description TEXT, currencyid INTEGER,
  updatedat REAL);

CREATE TABLE paymentservices (
  _id INTEGER PRIMARY KEY AUTOINCREMENT,
  parentid INTEGER, serversideid TEXT, englishname TEXT, persianname TEXT);

CREATE TABLE paymentprofiles (
  _id INTEGER PRIMARY KEY AUTOINCREMENT,
  paymentserviceid INTEGER, serversideid TEXT, englishname TEXT,
  persianname TEXT, englishdescription TEXT, persiandescription TEXT,
  fixedamount REAL);

CREATE TABLE paymentelements (
  _id INTEGER PRIMARY KEY AUTOINCREMENT,
  paymentprofileid INTEGER, serversideid TEXT, englishname TEXT,
  persianname TEXT, valuemaxsize INTEGER, valueminsize INTEGER,
  inputstyle TEXT, isprotected INTEGER);

-- A receipt keeps the server's id and the two names of the service it paid,
-- after the profile's row id: a catalogue download gives every profile a new
-- row id, so the id alone may later name no profile or another one.
CREATE TABLE shopingprofiles (
  _id INTEGER PRIMARY KEY AUTOINCREMENT,
  paymentprofileid INTEGER, transactionid INTEGER,
  paymentserversideid TEXT, paymentenglishname TEXT, paymentpersianname TEXT);

-- A receipt line keeps both of the server's titles, for either interface.
CREATE TABLE shopingelements (
  _id INTEGER PRIMARY KEY AUTOINCREMENT,
  shopingprofileid INTEGER, title TEXT, value TEXT,
  foreigntitle TEXT);

-- The currency list: the home currency first. Names are English, descriptions
-- Persian; no name equals any code, so a lookup by name or code is unambiguous.
INSERT INTO currencys (name, code, description, ispreferred) VALUES
  ('Iranian Rial', 'IRR', 'ریال ایران', 0),
  ('US Dollar', 'USD', 'دلار آمریکا', 1),
  ('Euro', 'EUR', 'یورو', 1),
  ('British Pound', 'GBP', 'پوند انگلیس', 0),
  ('UAE Dirham', 'AED', 'درهم امارات', 0),
  ('Japanese Yen', 'JPY', 'ین ژاپن', 0),
  ('Swiss Franc', 'CHF', 'فرانک سوئیس', 0),
  ('Turkish Lira', 'TRY', 'لیر ترکیه', 0);

COMMIT;
