-- Schema of the hospital database that the nursing quality-control module
-- reads and writes: the report and evaluation tables, their sub-record
-- tables, the print log, the templates and the post assessment, and the host
-- tables they rely on (departments, common codes, staff, patients, users,
-- permissions, system parameters). The log-on library's own two tables are
-- in security.sql beside this file.
--
-- Types are Oracle's. Text widths: VARCHAR2(n) holds n bytes of GBK text, so
-- a Chinese character takes two bytes. The report tables keep the byte widths
-- their forms declare. The sub-record lists declare their widths in
-- characters, so their tables are declared twice as wide in bytes: a value
-- that fills its list field to the last character is still stored.
--
-- Dates are Oracle DATE columns: a date with a time of day, whole seconds.
-- Every key column is declared NOT NULL as well, so that no row without its
-- key can be stored.

-- ---------------------------------------------------------------------------
-- Sequences
-- ---------------------------------------------------------------------------

-- Record numbers of every report and every evaluation: one number names one
-- record of one kind in the whole system. Numbers drawn for a save that fails
-- are not used again.
CREATE SEQUENCE SEQ_HL_vomrak START WITH 1001 INCREMENT BY 1;

-- Record numbers of the staff post assessments.
CREATE SEQUENCE SEQ_HL_HLRYDA START WITH 1 INCREMENT BY 1;

-- ---------------------------------------------------------------------------
-- Host tables: departments, common codes, staff, patients
-- ---------------------------------------------------------------------------

-- Departments. qbflksdm lists, each code between "|" delimiters
-- ("|0101|0105|"), the departments whose users may also see this
-- department's records. The department pick list shows only leaf
-- departments (mjpb = 1) that are neither voided (zfpb) nor hidden (ycpb),
-- in the order of xh.
CREATE TABLE ksdmb (
  ksdm     VARCHAR2(10) NOT NULL,
  ksmc     VARCHAR2(50),
  srm      VARCHAR2(20),
  xh       NUMBER(6),
  zfpb     NUMBER(1),
  mjpb     NUMBER(1),
  ycpb     NUMBER(1),
  qbflksdm VARCHAR2(500),
  CONSTRAINT pk_ksdmb PRIMARY KEY (ksdm)
);
-- The look-ups read a department's code by its name.
CREATE INDEX ix_ksdmb_ksmc ON ksdmb (ksmc);

-- Common codes, by category dmlb (upper case). Code columns store dmmc.
-- srm is the input code the user types (prefix match); bz the parent value
-- that narrows a list (SYYYFL by the defect category, SJFL by the form's type
-- word, DGSM by the catheter category, PGZ by the assessment category); pxxh
-- the sort number, and in category QXXZ the rank of a determination; sycs the
-- use count, null until first counted; ts a hint shown beside the code.
-- (dmlb, dmmc) is not unique.
CREATE TABLE gydmb (
  dmlb VARCHAR2(20) NOT NULL,
  dmmc VARCHAR2(200),
  srm  VARCHAR2(20),
  bz   VARCHAR2(200),
  pxxh NUMBER(6),
  sycs NUMBER(10),
  ts   VARCHAR2(200)
);
CREATE INDEX ix_gydmb_srm ON gydmb (dmlb, srm);
CREATE INDEX ix_gydmb_dmmc ON gydmb (dmlb, dmmc);

-- Staff members, with their present attributes: department ksdm, nurse level
-- hsjb, administrative post xzzw, technical title jszc, year cohort nj, and
-- rysj, the date the member joined (its year is the cohort that the
-- determination views show).
CREATE TABLE hl_hlryjbxx (
  id   VARCHAR2(10) NOT NULL,
  xm   VARCHAR2(50),
  xb   VARCHAR2(4),
  csrq DATE,
  rysj DATE,
  nj   NUMBER(4),
  ksdm VARCHAR2(10),
  hsjb VARCHAR2(50),
  xzzw VARCHAR2(50),
  jszc VARCHAR2(50),
  CONSTRAINT pk_hl_hlryjbxx PRIMARY KEY (id)
);
CREATE INDEX ix_hl_hlryjbxx_ksdm ON hl_hlryjbxx (ksdm);

-- Changes of a staff member's attributes: from bdrq on, the member had the
-- department, level, post and title of the row. The database function
-- uf_get_hlryjbxx(item, id, date) answers an attribute as it stood on the
-- date: from the member's row here with the latest bdrq not after the date,
-- and from hl_hlryjbxx when there is none. Its items are 'ksdm', 'ksmc' (the
-- ksdmb name of that department), 'hsjb', 'xzzw', 'jszc' (texts) and 'nj'
-- (hl_hlryjbxx.nj, a number); an unknown member gives null.
CREATE TABLE hl_hlrybdjl (
  id   VARCHAR2(10) NOT NULL,
  bdrq DATE         NOT NULL,
  ksdm VARCHAR2(10),
  hsjb VARCHAR2(50),
  xzzw VARCHAR2(50),
  jszc VARCHAR2(50),
  CONSTRAINT pk_hl_hlrybdjl PRIMARY KEY (id, bdrq)
);

-- Patients (admissions), read by the patient look-up of the patient list:
-- brxh is the patient serial number, bah the case number.
CREATE TABLE hl_patient (
  brxh VARCHAR2(20) NOT NULL,
  brfl VARCHAR2(20),
  bah  VARCHAR2(20),
  brxm VARCHAR2(40),
  xb   VARCHAR2(4),
  csrq DATE,
  ryrq DATE,
  ryzd VARCHAR2(400),
  CONSTRAINT pk_hl_patient PRIMARY KEY (brxh)
);
CREATE INDEX ix_hl_patient_bah ON hl_patient (bah);

-- ---------------------------------------------------------------------------
-- Host tables: users, permissions, system parameters
-- ---------------------------------------------------------------------------

-- Users of the system: a user is a staff member (yhid = hl_hlryjbxx.id, the
-- log-on's userid) with a name, a department and a user level yhzdj: 1 sees
-- and handles every department, above 1 the department scope applies.
CREATE TABLE xt_yhxx (
  yhid  VARCHAR2(10) NOT NULL,
  yhxm  VARCHAR2(50),
  ksdm  VARCHAR2(10),
  yhzdj NUMBER(2),
  CONSTRAINT pk_xt_yhxx PRIMARY KEY (yhid)
);

-- Permission codes known to the host ("qx_hlqxsb" ...), with their captions.
CREATE TABLE xt_qxdm (
  qxdm VARCHAR2(50) NOT NULL,
  qxmc VARCHAR2(100),
  CONSTRAINT pk_xt_qxdm PRIMARY KEY (qxdm)
);

-- Permissions granted: a user holds a code when a row names both.
CREATE TABLE xt_yhqx (
  yhid VARCHAR2(10) NOT NULL,
  qxdm VARCHAR2(50) NOT NULL,
  CONSTRAINT pk_xt_yhqx PRIMARY KEY (yhid, qxdm)
);

-- System parameters of the business table "YWCS", by system number and
-- name, with a text (csz1), a number (csz2) and a date-time (csz3) value.
-- "年度结转日" keeps the annual carry-over moment in csz3; only its month,
-- day and time of day are read.
CREATE TABLE ywcs (
  xtxh NUMBER(4)     NOT NULL,
  csmc VARCHAR2(100) NOT NULL,
  csz1 VARCHAR2(500),
  csz2 NUMBER,
  csz3 DATE,
  bz   VARCHAR2(200),
  CONSTRAINT pk_ywcs PRIMARY KEY (xtxh, csmc)
);

-- ---------------------------------------------------------------------------
-- Report tables, one per kind; one row per report, keyed by jlxh
-- ---------------------------------------------------------------------------
-- Common columns: ksdm reporting department, fssj occurrence time, fxsj
-- discovery time, fsjg course of events, zgksrq/zgjsrq rectification period,
-- hszqm/hszqmrq head-nurse signature and its time (null or empty: not
-- signed), clbm/clrq/clyj handling department, date and opinion. Code
-- columns store the name of the chosen code. The lists select by fssj and by
-- department. bbh is the report's version: 0 when inserted, raised by 1 by
-- each save that updates the report or any of its lists, so that a save of a
-- report another workstation saved since it was read is refused.

-- Nursing defects (record type 10): defect category qxfl, primary-cause
-- category syyyfl, department and handling determinations ksdx and cldx.
CREATE TABLE hl_hlqxsb (
  jlxh    NUMBER(10)     NOT NULL,
  ksdm    VARCHAR2(10),
  fssj    DATE,
  fxsj    DATE,
  fsjg    VARCHAR2(4000),
  qxfl    VARCHAR2(20),
  syyyfl  VARCHAR2(100),
  ksdx    VARCHAR2(20),
  cldx    VARCHAR2(20),
  zgksrq  DATE,
  zgjsrq  DATE,
  hszqm   VARCHAR2(20),
  hszqmrq DATE,
  clbm    VARCHAR2(50),
  clrq    DATE,
  clyj    VARCHAR2(100),
  bbh     NUMBER(10)     DEFAULT 0 NOT NULL,
  CONSTRAINT pk_hl_hlqxsb PRIMARY KEY (jlxh)
);
CREATE INDEX ix_hl_hlqxsb_fssj ON hl_hlqxsb (fssj);
CREATE INDEX ix_hl_hlqxsb_ksdm ON hl_hlqxsb (ksdm);

-- Nursing near-miss errors (type 15): near-miss category jscwfl.
CREATE TABLE hl_hljscwsb (
  jlxh    NUMBER(10)     NOT NULL,
  ksdm    VARCHAR2(10),
  fssj    DATE,
  fxsj    DATE,
  fsjg    VARCHAR2(4000),
  jscwfl  VARCHAR2(20),
  syyyfl  VARCHAR2(100),
  zgksrq  DATE,
  zgjsrq  DATE,
  hszqm   VARCHAR2(20),
  hszqmrq DATE,
  clbm    VARCHAR2(50),
  clrq    DATE,
  clyj    VARCHAR2(100),
  bbh     NUMBER(10)     DEFAULT 0 NOT NULL,
  CONSTRAINT pk_hl_hljscwsb PRIMARY KEY (jlxh)
);
CREATE INDEX ix_hl_hljscwsb_fssj ON hl_hljscwsb (fssj);
CREATE INDEX ix_hl_hljscwsb_ksdm ON hl_hljscwsb (ksdm);

-- Unplanned extubations (type 20): jssj is read by the type's list only.
CREATE TABLE hl_ywbgsb (
  jlxh    NUMBER(10)     NOT NULL,
  ksdm    VARCHAR2(10),
  fssj    DATE,
  fxsj    DATE,
  jssj    DATE,
  fsjg    VARCHAR2(4000),
  zgksrq  DATE,
  zgjsrq  DATE,
  hszqm   VARCHAR2(20),
  hszqmrq DATE,
  clbm    VARCHAR2(50),
  clrq    DATE,
  clyj    VARCHAR2(100),
  bbh     NUMBER(10)     DEFAULT 0 NOT NULL,
  CONSTRAINT pk_hl_ywbgsb PRIMARY KEY (jlxh)
);
CREATE INDEX ix_hl_ywbgsb_fssj ON hl_ywbgsb (fssj);
CREATE INDEX ix_hl_ywbgsb_ksdm ON hl_ywbgsb (ksdm);

-- Falls and falls from bed (type 25): incident category sjfl, harm severity
-- shyzcd, risk-factor score wxyzpf.
CREATE TABLE hl_ddzcsb (
  jlxh    NUMBER(10)     NOT NULL,
  ksdm    VARCHAR2(10),
  fssj    DATE,
  fxsj    DATE,
  fsjg    VARCHAR2(4000),
  sjfl    VARCHAR2(20),
  syyyfl  VARCHAR2(100),
  shyzcd  VARCHAR2(20),
  wxyzpf  NUMBER(4),
  zgksrq  DATE,
  zgjsrq  DATE,
  hszqm   VARCHAR2(20),
  hszqmrq DATE,
  clbm    VARCHAR2(50),
  clrq    DATE,
  clyj    VARCHAR2(100),
  bbh     NUMBER(10)     DEFAULT 0 NOT NULL,
  CONSTRAINT pk_hl_ddzcsb PRIMARY KEY (jlxh)
);
CREATE INDEX ix_hl_ddzcsb_fssj ON hl_ddzcsb (fssj);
CREATE INDEX ix_hl_ddzcsb_ksdm ON hl_ddzcsb (ksdm);

-- Nursing incidents (type 30).
CREATE TABLE hl_hlsjsb (
  jlxh    NUMBER(10)     NOT NULL,
  ksdm    VARCHAR2(10),
  fssj    DATE,
  fxsj    DATE,
  fsjg    VARCHAR2(4000),
  sjfl    VARCHAR2(20),
  syyyfl  VARCHAR2(100),
  zgksrq  DATE,
  zgjsrq  DATE,
  hszqm   VARCHAR2(20),
  hszqmrq DATE,
  clbm    VARCHAR2(50),
  clrq    DATE,
  clyj    VARCHAR2(100),
  bbh     NUMBER(10)     DEFAULT 0 NOT NULL,
  CONSTRAINT pk_hl_hlsjsb PRIMARY KEY (jlxh)
);
CREATE INDEX ix_hl_hlsjsb_fssj ON hl_hlsjsb (fssj);
CREATE INDEX ix_hl_hlsjsb_ksdm ON hl_hlsjsb (ksdm);

-- Nursing complaints and disputes (type 40): no primary-cause category.
CREATE TABLE hl_hltsjfsb (
  jlxh    NUMBER(10)     NOT NULL,
  ksdm    VARCHAR2(10),
  fssj    DATE,
  fxsj    DATE,
  fsjg    VARCHAR2(4000),
  sjfl    VARCHAR2(20),
  zgksrq  DATE,
  zgjsrq  DATE,
  hszqm   VARCHAR2(20),
  hszqmrq DATE,
  clbm    VARCHAR2(50),
  clrq    DATE,
  clyj    VARCHAR2(100),
  bbh     NUMBER(10)     DEFAULT 0 NOT NULL,
  CONSTRAINT pk_hl_hltsjfsb PRIMARY KEY (jlxh)
);
CREATE INDEX ix_hl_hltsjfsb_fssj ON hl_hltsjfsb (fssj);
CREATE INDEX ix_hl_hltsjfsb_ksdm ON hl_hltsjfsb (ksdm);

-- Pressure ulcers (type 45): Braden score, single factor dys, and the review
-- part: risk grade ycfxd, nursing measures hlcs, reviewing department shbm
-- and review date shrq.
CREATE TABLE hl_hlycsb (
  jlxh    NUMBER(10)     NOT NULL,
  ksdm    VARCHAR2(10),
  fssj    DATE,
  fxsj    DATE,
  braden  NUMBER(4),
  dys     VARCHAR2(50),
  fsjg    VARCHAR2(4000),
  syyyfl  VARCHAR2(100),
  zgksrq  DATE,
  zgjsrq  DATE,
  hszqm   VARCHAR2(20),
  hszqmrq DATE,
  ycfxd   VARCHAR2(20),
  hlcs    VARCHAR2(50),
  shbm    VARCHAR2(50),
  shrq    DATE,
  clbm    VARCHAR2(50),
  clrq    DATE,
  clyj    VARCHAR2(100),
  bbh     NUMBER(10)     DEFAULT 0 NOT NULL,
  CONSTRAINT pk_hl_hlycsb PRIMARY KEY (jlxh)
);
CREATE INDEX ix_hl_hlycsb_fssj ON hl_hlycsb (fssj);
CREATE INDEX ix_hl_hlycsb_ksdm ON hl_hlycsb (ksdm);

-- ---------------------------------------------------------------------------
-- Sub-record tables: the lists of a report or an evaluation
-- ---------------------------------------------------------------------------
-- Every row names its record by jlxh and its place in the list by pxxh,
-- renumbered 1, 2, 3 ... at every save. The save deletes a record's rows of
-- a list and inserts them again. Widths: twice the list's character width.

-- Patients of a record (list HZXX).
CREATE TABLE hl_vomrak_hz (
  jlxh NUMBER(10)    NOT NULL,
  pxxh NUMBER(10)    NOT NULL,
  bah  VARCHAR2(40),
  xm   VARCHAR2(40),
  xb   VARCHAR2(8),
  csrq DATE,
  ryzd VARCHAR2(400),
  brxh VARCHAR2(40),
  CONSTRAINT pk_hl_vomrak_hz PRIMARY KEY (jlxh, pxxh)
);

-- Persons involved from the staff (FSZ), with their department and handling
-- determinations (KSRYDX, CLRYDX).
CREATE TABLE hl_vomrak_fsz (
  jlxh NUMBER(10)   NOT NULL,
  pxxh NUMBER(10)   NOT NULL,
  id   VARCHAR2(20),
  ksdx VARCHAR2(40),
  cldx VARCHAR2(40),
  ksdm VARCHAR2(20),
  CONSTRAINT pk_hl_vomrak_fsz PRIMARY KEY (jlxh, pxxh)
);

-- Persons involved from outside the staff (FSZ_BWRY).
CREATE TABLE hl_vomrak_fsz_bwry (
  jlxh NUMBER(10)    NOT NULL,
  pxxh NUMBER(10)    NOT NULL,
  ryfl VARCHAR2(100),
  xm   VARCHAR2(100),
  xb   VARCHAR2(4),
  CONSTRAINT pk_hl_vomrak_fsz_bwry PRIMARY KEY (jlxh, pxxh)
);

-- Discoverers from the staff (FXZ).
CREATE TABLE hl_vomrak_fxz (
  jlxh NUMBER(10)   NOT NULL,
  pxxh NUMBER(10)   NOT NULL,
  id   VARCHAR2(20),
  ksdm VARCHAR2(20),
  CONSTRAINT pk_hl_vomrak_fxz PRIMARY KEY (jlxh, pxxh)
);

-- Discoverers from outside the staff (FXZ_BWRY).
CREATE TABLE hl_vomrak_fxz_bwry (
  jlxh NUMBER(10)    NOT NULL,
  pxxh NUMBER(10)    NOT NULL,
  ryfl VARCHAR2(100),
  xm   VARCHAR2(100),
  xb   VARCHAR2(4),
  CONSTRAINT pk_hl_vomrak_fxz_bwry PRIMARY KEY (jlxh, pxxh)
);

-- Complainants (TSZ).
CREATE TABLE hl_vomrak_tsz (
  jlxh  NUMBER(10)    NOT NULL,
  pxxh  NUMBER(10)    NOT NULL,
  tszfl VARCHAR2(100),
  xm    VARCHAR2(100),
  xb    VARCHAR2(4),
  CONSTRAINT pk_hl_vomrak_tsz PRIMARY KEY (jlxh, pxxh)
);

-- Cause analysis (YYFX): cause level yydj (one row "首要原因"), cause object
-- yydx, description yysm.
CREATE TABLE hl_vomrak_yyfx (
  jlxh NUMBER(10)    NOT NULL,
  pxxh NUMBER(10)    NOT NULL,
  yydj VARCHAR2(100),
  yydx VARCHAR2(100),
  yysm VARCHAR2(200),
  CONSTRAINT pk_hl_vomrak_yyfx PRIMARY KEY (jlxh, pxxh)
);

-- Rectification measures (ZGCS), of reports and of evaluations alike.
CREATE TABLE hl_vomrak_zgcs (
  jlxh NUMBER(10)    NOT NULL,
  pxxh NUMBER(10)    NOT NULL,
  zgcs VARCHAR2(400),
  CONSTRAINT pk_hl_vomrak_zgcs PRIMARY KEY (jlxh, pxxh)
);

-- Catheter information (list DGXX): category, description, replaced or not,
-- replacement time.
CREATE TABLE hl_vomrak_dg (
  jlxh NUMBER(10)    NOT NULL,
  pxxh NUMBER(10)    NOT NULL,
  dgfl VARCHAR2(100),
  dgsm VARCHAR2(100),
  czbz VARCHAR2(8),
  czsj DATE,
  CONSTRAINT pk_hl_vomrak_dg PRIMARY KEY (jlxh, pxxh)
);

-- Patient assessment (HZPG): category and value.
CREATE TABLE hl_vomrak_hzpg (
  jlxh NUMBER(10)    NOT NULL,
  pxxh NUMBER(10)    NOT NULL,
  pgfl VARCHAR2(100),
  pgz  VARCHAR2(100),
  CONSTRAINT pk_hl_vomrak_hzpg PRIMARY KEY (jlxh, pxxh)
);

-- Evaluators of an evaluation (PJZ). Keyed by staff number and record: the
-- same person twice in one record fails the save; pxxh is written but is no
-- part of the key.
CREATE TABLE hl_vomrak_pjz (
  jlxh NUMBER(10)   NOT NULL,
  pxxh NUMBER(10),
  id   VARCHAR2(20) NOT NULL,
  ksdm VARCHAR2(20),
  CONSTRAINT pk_hl_vomrak_pjz PRIMARY KEY (id, jlxh)
);
CREATE INDEX ix_hl_vomrak_pjz_jlxh ON hl_vomrak_pjz (jlxh);

-- Duty nurses of a night and holiday evaluation (ZBHS).
CREATE TABLE hl_vomrak_zbhs (
  jlxh NUMBER(10)   NOT NULL,
  pxxh NUMBER(10)   NOT NULL,
  id   VARCHAR2(20),
  ksdm VARCHAR2(20),
  CONSTRAINT pk_hl_vomrak_zbhs PRIMARY KEY (jlxh, pxxh)
);

-- Pressure-ulcer assessment (YCPG): site, stage, size, remark, and the
-- handling part (CLYCPG): stage at handling ycfq2 and outcome yczg.
CREATE TABLE hl_vomrak_ycpg (
  jlxh  NUMBER(10)    NOT NULL,
  pxxh  NUMBER(10)    NOT NULL,
  fsbw  VARCHAR2(100),
  ycfq  VARCHAR2(100),
  ycdx  VARCHAR2(100),
  bz    VARCHAR2(200),
  ycfq2 VARCHAR2(100),
  yczg  VARCHAR2(100),
  CONSTRAINT pk_hl_vomrak_ycpg PRIMARY KEY (jlxh, pxxh)
);

-- Evaluators of a re-evaluation (PJZ_FP), keyed like hl_vomrak_pjz.
CREATE TABLE hl_vomrak_pjz_fp (
  jlxh NUMBER(10)   NOT NULL,
  pxxh NUMBER(10),
  id   VARCHAR2(20) NOT NULL,
  ksdm VARCHAR2(20),
  CONSTRAINT pk_hl_vomrak_pjz_fp PRIMARY KEY (id, jlxh)
);
CREATE INDEX ix_hl_vomrak_pjz_fp_jlxh ON hl_vomrak_pjz_fp (jlxh);

-- Duty nurses of a re-evaluation (ZBHS_FP).
CREATE TABLE hl_vomrak_zbhs_fp (
  jlxh NUMBER(10)   NOT NULL,
  pxxh NUMBER(10)   NOT NULL,
  id   VARCHAR2(20),
  ksdm VARCHAR2(20),
  CONSTRAINT pk_hl_vomrak_zbhs_fp PRIMARY KEY (jlxh, pxxh)
);

-- Deduction reasons (KFLY): reason, points deducted (not above 0) and
-- standard points, exact to one decimal place.
CREATE TABLE hl_vomrak_kfly (
  jlxh NUMBER(10)    NOT NULL,
  pxxh NUMBER(10)    NOT NULL,
  kfly VARCHAR2(400),
  kf   NUMBER(5,1),
  bzf  NUMBER(5,1),
  CONSTRAINT pk_hl_vomrak_kfly PRIMARY KEY (jlxh, pxxh)
);

-- ---------------------------------------------------------------------------
-- Print log
-- ---------------------------------------------------------------------------

-- One row per print of a record form: the record, the printing user and the
-- server time. Rows are inserted by position without a column list, so the
-- table has exactly these three columns in this order. The lists count a
-- user's prints of each row.
CREATE TABLE hl_vomrak_dyjl (
  jlxh NUMBER(10),
  id   VARCHAR2(10),
  dysj DATE
);
CREATE INDEX ix_hl_vomrak_dyjl ON hl_vomrak_dyjl (jlxh, id);

-- ---------------------------------------------------------------------------
-- Evaluations: headers, their re-evaluation copies, item values
-- ---------------------------------------------------------------------------
-- Headers are keyed by jlxh, drawn from SEQ_HL_vomrak; pjrq is the
-- evaluation date by which the lists select. A copy (_fp) is kept under the
-- evaluation's own jlxh. ksdm is 20 wide, the widest any of its forms and
-- lists declare. bbh is a header's version, kept as a report's (above); the
-- copies have none.

-- Night and holiday evaluations (record type 501): inspected shift pbmc.
CREATE TABLE hl_hlzlpj_yjjjr (
  jlxh    NUMBER(10)   NOT NULL,
  ksdm    VARCHAR2(20),
  pbmc    VARCHAR2(50),
  pjrq    DATE,
  zgksrq  DATE,
  zgjsrq  DATE,
  hszqm   VARCHAR2(20),
  hszqmrq DATE,
  bbh     NUMBER(10)     DEFAULT 0 NOT NULL,
  CONSTRAINT pk_hl_hlzlpj_yjjjr PRIMARY KEY (jlxh)
);
CREATE INDEX ix_hl_hlzlpj_yjjjr_pjrq ON hl_hlzlpj_yjjjr (pjrq);
CREATE INDEX ix_hl_hlzlpj_yjjjr_ksdm ON hl_hlzlpj_yjjjr (ksdm);

-- Re-evaluation copy of a night and holiday evaluation.
CREATE TABLE hl_hlzlpj_yjjjr_fp (
  jlxh    NUMBER(10)   NOT NULL,
  ksdm    VARCHAR2(20),
  pbmc    VARCHAR2(50),
  pjrq    DATE,
  hszqm   VARCHAR2(20),
  hszqmrq DATE,
  CONSTRAINT pk_hl_hlzlpj_yjjjr_fp PRIMARY KEY (jlxh)
);

-- Medical-record inspections (type 505): medical-record category blfl.
CREATE TABLE hl_hlzlpj_bljc (
  jlxh NUMBER(10)   NOT NULL,
  ksdm VARCHAR2(20),
  blfl VARCHAR2(50),
  pjrq DATE,
  bbh  NUMBER(10)     DEFAULT 0 NOT NULL,
  CONSTRAINT pk_hl_hlzlpj_bljc PRIMARY KEY (jlxh)
);
CREATE INDEX ix_hl_hlzlpj_bljc_pjrq ON hl_hlzlpj_bljc (pjrq);
CREATE INDEX ix_hl_hlzlpj_bljc_ksdm ON hl_hlzlpj_bljc (ksdm);

-- Nursing quality inspections (types 510 and 515), made on the template
-- mbjlxh.
CREATE TABLE hl_hlzlpj_hlzljc (
  jlxh    NUMBER(10)   NOT NULL,
  ksdm    VARCHAR2(20),
  pjrq    DATE,
  mbjlxh  NUMBER(10),
  zgksrq  DATE,
  zgjsrq  DATE,
  hszqm   VARCHAR2(20),
  hszqmrq DATE,
  bbh     NUMBER(10)     DEFAULT 0 NOT NULL,
  CONSTRAINT pk_hl_hlzlpj_hlzljc PRIMARY KEY (jlxh)
);
CREATE INDEX ix_hl_hlzlpj_hlzljc_pjrq ON hl_hlzlpj_hlzljc (pjrq);
CREATE INDEX ix_hl_hlzlpj_hlzljc_ksdm ON hl_hlzlpj_hlzljc (ksdm);

-- Re-evaluation copy of a quality inspection.
CREATE TABLE hl_hlzlpj_hlzljc_fp (
  jlxh    NUMBER(10)   NOT NULL,
  ksdm    VARCHAR2(20),
  pjrq    DATE,
  mbjlxh  NUMBER(10),
  zgksrq  DATE,
  zgjsrq  DATE,
  hszqm   VARCHAR2(20),
  hszqmrq DATE,
  CONSTRAINT pk_hl_hlzlpj_hlzljc_fp PRIMARY KEY (jlxh)
);

-- Item values of an evaluation or copy, one row per item code csdm (the form
-- column's name, "a011"); the pair (jlxh, csdm) is unique, so two saves at
-- once cannot store one item twice. cslx is the column's type as the form
-- reports it ("number", "decimal(2)", "char(1000)", "datetime"); by its first
-- four letters upper-cased the value is in csz1 (CHAR), csz2 (NUMB, DECI) or
-- csz3 (DATE). csz1 holds up to 1000 characters.
CREATE TABLE hl_hlzlpj_yjjjrmx (
  jlxh NUMBER(10)     NOT NULL,
  csdm VARCHAR2(20)   NOT NULL,
  cslx VARCHAR2(20),
  csz1 VARCHAR2(2000),
  csz2 NUMBER,
  csz3 DATE,
  CONSTRAINT pk_hl_hlzlpj_yjjjrmx PRIMARY KEY (jlxh, csdm)
);

CREATE TABLE hl_hlzlpj_yjjjrmx_fp (
  jlxh NUMBER(10)     NOT NULL,
  csdm VARCHAR2(20)   NOT NULL,
  cslx VARCHAR2(20),
  csz1 VARCHAR2(2000),
  csz2 NUMBER,
  csz3 DATE,
  CONSTRAINT pk_hl_hlzlpj_yjjjrmx_fp PRIMARY KEY (jlxh, csdm)
);

CREATE TABLE hl_hlzlpj_bljcmx (
  jlxh NUMBER(10)     NOT NULL,
  csdm VARCHAR2(20)   NOT NULL,
  cslx VARCHAR2(20),
  csz1 VARCHAR2(2000),
  csz2 NUMBER,
  csz3 DATE,
  CONSTRAINT pk_hl_hlzlpj_bljcmx PRIMARY KEY (jlxh, csdm)
);

CREATE TABLE hl_hlzlpj_hlzljcmx (
  jlxh NUMBER(10)     NOT NULL,
  csdm VARCHAR2(20)   NOT NULL,
  cslx VARCHAR2(20),
  csz1 VARCHAR2(2000),
  csz2 NUMBER,
  csz3 DATE,
  CONSTRAINT pk_hl_hlzlpj_hlzljcmx PRIMARY KEY (jlxh, csdm)
);

CREATE TABLE hl_hlzlpj_hlzljcmx_fp (
  jlxh NUMBER(10)     NOT NULL,
  csdm VARCHAR2(20)   NOT NULL,
  cslx VARCHAR2(20),
  csz1 VARCHAR2(2000),
  csz2 NUMBER,
  csz3 DATE,
  CONSTRAINT pk_hl_hlzlpj_hlzljcmx_fp PRIMARY KEY (jlxh, csdm)
);

-- ---------------------------------------------------------------------------
-- Templates
-- ---------------------------------------------------------------------------

-- Inspection templates: start time, category jcfl ("护理质量检查" or
-- "专项护理质量检查") and name.
CREATE TABLE hl_hlzlpj_hlzljcmb (
  jlxh NUMBER(10)    NOT NULL,
  kssj DATE,
  jcfl VARCHAR2(100),
  jcmc VARCHAR2(200),
  CONSTRAINT pk_hl_hlzlpj_hlzljcmb PRIMARY KEY (jlxh)
);

-- Template items, one per item group pxxh (1 = a ... 10 = j): evaluation
-- item pjxm, its elements pjys and standard points bzf; the template's total
-- is the sum of bzf.
CREATE TABLE hl_hlzlpj_hlzljcmbmx (
  jlxh NUMBER(10)    NOT NULL,
  pxxh NUMBER(4)     NOT NULL,
  pjxm VARCHAR2(200),
  pjys VARCHAR2(200),
  bzf  NUMBER(5,1),
  CONSTRAINT pk_hl_hlzlpj_hlzljcmbmx PRIMARY KEY (jlxh, pxxh)
);

-- Form templates of the post assessment (category dmlb 'YJJJR'): category
-- text mbfl, total points bzf, validity kssj to jssj (no end: still valid).
CREATE TABLE ywbdmb (
  jlxh NUMBER(10)    NOT NULL,
  dmlb VARCHAR2(20),
  mbfl VARCHAR2(100),
  bzf  NUMBER(5,1),
  kssj DATE,
  jssj DATE,
  CONSTRAINT pk_ywbdmb PRIMARY KEY (jlxh)
);

-- Items of a form template mbjlxh: item, duty text, order number and points.
CREATE TABLE ywbdmbmx (
  jlxh   NUMBER(10)    NOT NULL,
  mbjlxh NUMBER(10),
  mbxm   VARCHAR2(200),
  mbys   VARCHAR2(200),
  pxxh   NUMBER(6,2),
  bzf    NUMBER(5,1),
  CONSTRAINT pk_ywbdmbmx PRIMARY KEY (jlxh)
);
CREATE INDEX ix_ywbdmbmx_mbjlxh ON ywbdmbmx (mbjlxh);

-- ---------------------------------------------------------------------------
-- Staff post assessment
-- ---------------------------------------------------------------------------

-- One assessment per nurse id, year khnd and quarter khjd (1 to 4), keyed by
-- jlxh from SEQ_HL_HLRYDA: department and nurse level on the reference date,
-- comment, head-nurse and nursing-department signatures, reason.
CREATE TABLE hl_hlryjdkh (
  jlxh    NUMBER(10)     NOT NULL,
  id      VARCHAR2(10),
  ksdm    VARCHAR2(10),
  khnd    NUMBER(4),
  khjd    NUMBER(1),
  hsjb    VARCHAR2(50),
  pyjy    VARCHAR2(1000),
  hszqm   VARCHAR2(20),
  hszqmrq DATE,
  hlbqm   VARCHAR2(20),
  hlbqmrq DATE,
  qkyy    VARCHAR2(200),
  CONSTRAINT pk_hl_hlryjdkh PRIMARY KEY (jlxh)
);
CREATE INDEX ix_hl_hlryjdkh_id ON hl_hlryjdkh (id, khnd, khjd);

-- Item rows of an assessment: one per template item mbmxjlxh of template
-- mbjlxh; csdm is always 'kf', cslx the column type ("number"), csz2 the
-- deduction. Every statement names a row by all five key columns.
CREATE TABLE hl_hlryjdkhmx_gzgw (
  jlxh     NUMBER(10)     NOT NULL,
  mbjlxh   NUMBER(10)     NOT NULL,
  mbmxjlxh NUMBER(10)     NOT NULL,
  csdm     VARCHAR2(20)   NOT NULL,
  cslx     VARCHAR2(20)   NOT NULL,
  csz1     VARCHAR2(2000),
  csz2     NUMBER,
  csz3     DATE,
  CONSTRAINT pk_hl_hlryjdkhmx_gzgw PRIMARY KEY (jlxh, mbjlxh, mbmxjlxh, csdm, cslx)
);
