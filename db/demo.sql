-- Demo data for a new user to look at: departments, staff, patients, users
-- and their permissions, the common codes of the forms, the annual
-- carry-over parameter, an inspection template, and stored reports and
-- evaluations with their sub-record lists. Runs on a fresh database made
-- from schema.sql.
--
-- Record numbers are drawn from SEQ_HL_vomrak, which starts at 1001, and the
-- sub-record rows take the number just drawn (CURRVAL): 1001 defect report,
-- 1002 complaint, 1003 pressure ulcer, 1004 unplanned extubation, 1005 fall,
-- 1006 night and holiday evaluation, 1007 quality inspection.

-- ---------------------------------------------------------------------------
-- Departments. qbflksdm: whose users may also see the department's records.
-- ---------------------------------------------------------------------------
INSERT INTO ksdmb (ksdm, ksmc, srm, xh, zfpb, mjpb, ycpb, qbflksdm) VALUES ('0900', '护理部', 'HLB', 1, 0, 1, 0, NULL);
INSERT INTO ksdmb (ksdm, ksmc, srm, xh, zfpb, mjpb, ycpb, qbflksdm) VALUES ('0101', '心内科病区', 'XNKBQ', 2, 0, 1, 0, '|0102|');
INSERT INTO ksdmb (ksdm, ksmc, srm, xh, zfpb, mjpb, ycpb, qbflksdm) VALUES ('0102', '呼吸内科病区', 'HXNKBQ', 3, 0, 1, 0, '|0101|');
INSERT INTO ksdmb (ksdm, ksmc, srm, xh, zfpb, mjpb, ycpb, qbflksdm) VALUES ('0201', '普外科病区', 'PWKBQ', 4, 0, 1, 0, '|0202|');
INSERT INTO ksdmb (ksdm, ksmc, srm, xh, zfpb, mjpb, ycpb, qbflksdm) VALUES ('0202', '骨科病区', 'GKBQ', 5, 0, 1, 0, '|0201|');
INSERT INTO ksdmb (ksdm, ksmc, srm, xh, zfpb, mjpb, ycpb, qbflksdm) VALUES ('0301', '重症医学科', 'ZZYXK', 6, 0, 1, 0, '|0101|0201|');
INSERT INTO ksdmb (ksdm, ksmc, srm, xh, zfpb, mjpb, ycpb, qbflksdm) VALUES ('0401', '儿科病区', 'EKBQ', 7, 1, 1, 0, NULL);

-- ---------------------------------------------------------------------------
-- Staff, with a change of department and level for 10015 and 10036.
-- ---------------------------------------------------------------------------
INSERT INTO hl_hlryjbxx (id, xm, xb, csrq, rysj, nj, ksdm, hsjb, xzzw, jszc) VALUES ('10001', '周雅琴', '女', TO_DATE('1970-04-16 00:00:00', 'yyyy-mm-dd hh24:mi:ss'), TO_DATE('1992-07-01 00:00:00', 'yyyy-mm-dd hh24:mi:ss'), 1992, '0900', 'N4', '护理部主任', '主任护师');
INSERT INTO hl_hlryjbxx (id, xm, xb, csrq, rysj, nj, ksdm, hsjb, xzzw, jszc) VALUES ('10002', '吴晓梅', '女', TO_DATE('1976-10-03 00:00:00', 'yyyy-mm-dd hh24:mi:ss'), TO_DATE('1997-08-01 00:00:00', 'yyyy-mm-dd hh24:mi:ss'), 1997, '0900', 'N4', '护理部干事', '副主任护师');
INSERT INTO hl_hlryjbxx (id, xm, xb, csrq, rysj, nj, ksdm, hsjb, xzzw, jszc) VALUES ('10007', '陈丽华', '女', TO_DATE('1981-02-27 00:00:00', 'yyyy-mm-dd hh24:mi:ss'), TO_DATE('2003-07-15 00:00:00', 'yyyy-mm-dd hh24:mi:ss'), 2003, '0101', 'N3', '护士长', '主管护师');
INSERT INTO hl_hlryjbxx (id, xm, xb, csrq, rysj, nj, ksdm, hsjb, xzzw, jszc) VALUES ('10015', '李婷', '女', TO_DATE('1993-06-09 00:00:00', 'yyyy-mm-dd hh24:mi:ss'), TO_DATE('2015-08-01 00:00:00', 'yyyy-mm-dd hh24:mi:ss'), 2015, '0101', 'N2', NULL, '护师');
INSERT INTO hl_hlryjbxx (id, xm, xb, csrq, rysj, nj, ksdm, hsjb, xzzw, jszc) VALUES ('10022', '王芳', '女', TO_DATE('1998-12-21 00:00:00', 'yyyy-mm-dd hh24:mi:ss'), TO_DATE('2021-07-20 00:00:00', 'yyyy-mm-dd hh24:mi:ss'), 2021, '0101', 'N1', NULL, '护士');
INSERT INTO hl_hlryjbxx (id, xm, xb, csrq, rysj, nj, ksdm, hsjb, xzzw, jszc) VALUES ('10031', '张敏', '女', TO_DATE('1982-09-14 00:00:00', 'yyyy-mm-dd hh24:mi:ss'), TO_DATE('2004-07-12 00:00:00', 'yyyy-mm-dd hh24:mi:ss'), 2004, '0102', 'N3', '护士长', '主管护师');
INSERT INTO hl_hlryjbxx (id, xm, xb, csrq, rysj, nj, ksdm, hsjb, xzzw, jszc) VALUES ('10036', '刘洁', '女', TO_DATE('1995-03-30 00:00:00', 'yyyy-mm-dd hh24:mi:ss'), TO_DATE('2017-08-01 00:00:00', 'yyyy-mm-dd hh24:mi:ss'), 2017, '0102', 'N2', NULL, '护师');
INSERT INTO hl_hlryjbxx (id, xm, xb, csrq, rysj, nj, ksdm, hsjb, xzzw, jszc) VALUES ('10041', '赵静', '女', TO_DATE('1984-01-05 00:00:00', 'yyyy-mm-dd hh24:mi:ss'), TO_DATE('2006-07-10 00:00:00', 'yyyy-mm-dd hh24:mi:ss'), 2006, '0201', 'N3', '护士长', '主管护师');
INSERT INTO hl_hlryjbxx (id, xm, xb, csrq, rysj, nj, ksdm, hsjb, xzzw, jszc) VALUES ('10045', '孙燕', '女', TO_DATE('2000-05-18 00:00:00', 'yyyy-mm-dd hh24:mi:ss'), TO_DATE('2023-07-24 00:00:00', 'yyyy-mm-dd hh24:mi:ss'), 2023, '0201', 'N1', NULL, '护士');
INSERT INTO hl_hlryjbxx (id, xm, xb, csrq, rysj, nj, ksdm, hsjb, xzzw, jszc) VALUES ('10052', '黄磊', '男', TO_DATE('1994-11-11 00:00:00', 'yyyy-mm-dd hh24:mi:ss'), TO_DATE('2016-08-01 00:00:00', 'yyyy-mm-dd hh24:mi:ss'), 2016, '0202', 'N2', NULL, '护师');
INSERT INTO hl_hlryjbxx (id, xm, xb, csrq, rysj, nj, ksdm, hsjb, xzzw, jszc) VALUES ('10058', '杨帆', '女', TO_DATE('1985-07-07 00:00:00', 'yyyy-mm-dd hh24:mi:ss'), TO_DATE('2007-07-16 00:00:00', 'yyyy-mm-dd hh24:mi:ss'), 2007, '0301', 'N3', '护士长', '主管护师');
INSERT INTO hl_hlryjbxx (id, xm, xb, csrq, rysj, nj, ksdm, hsjb, xzzw, jszc) VALUES ('10063', '何佳', '女', TO_DATE('1996-08-25 00:00:00', 'yyyy-mm-dd hh24:mi:ss'), TO_DATE('2018-07-23 00:00:00', 'yyyy-mm-dd hh24:mi:ss'), 2018, '0301', 'N2', NULL, '护师');

-- 10015 worked in respiratory medicine as an N1 nurse until the end of 2024;
-- 10036 became an N2 nurse in 2026.
INSERT INTO hl_hlrybdjl (id, bdrq, ksdm, hsjb, xzzw, jszc) VALUES ('10015', TO_DATE('2015-08-01 00:00:00', 'yyyy-mm-dd hh24:mi:ss'), '0102', 'N1', NULL, '护士');
INSERT INTO hl_hlrybdjl (id, bdrq, ksdm, hsjb, xzzw, jszc) VALUES ('10015', TO_DATE('2025-01-01 00:00:00', 'yyyy-mm-dd hh24:mi:ss'), '0101', 'N2', NULL, '护师');
INSERT INTO hl_hlrybdjl (id, bdrq, ksdm, hsjb, xzzw, jszc) VALUES ('10036', TO_DATE('2017-08-01 00:00:00', 'yyyy-mm-dd hh24:mi:ss'), '0102', 'N1', NULL, '护士');
INSERT INTO hl_hlrybdjl (id, bdrq, ksdm, hsjb, xzzw, jszc) VALUES ('10036', TO_DATE('2026-01-01 00:00:00', 'yyyy-mm-dd hh24:mi:ss'), '0102', 'N2', NULL, '护师');

-- ---------------------------------------------------------------------------
-- Patients
-- ---------------------------------------------------------------------------
INSERT INTO hl_patient (brxh, brfl, bah, brxm, xb, csrq, ryrq, ryzd) VALUES ('2026000101', '住院', '00012345', '韩建国', '男', TO_DATE('1948-03-12 00:00:00', 'yyyy-mm-dd hh24:mi:ss'), TO_DATE('2026-02-20 10:15:00', 'yyyy-mm-dd hh24:mi:ss'), '冠状动脉粥样硬化性心脏病');
INSERT INTO hl_patient (brxh, brfl, bah, brxm, xb, csrq, ryrq, ryzd) VALUES ('2026000215', '住院', '00023456', '林秀英', '女', TO_DATE('1955-11-02 00:00:00', 'yyyy-mm-dd hh24:mi:ss'), TO_DATE('2026-03-28 16:40:00', 'yyyy-mm-dd hh24:mi:ss'), '慢性阻塞性肺疾病急性加重');
INSERT INTO hl_patient (brxh, brfl, bah, brxm, xb, csrq, ryrq, ryzd) VALUES ('2026000388', '住院', '00034567', '马志强', '男', TO_DATE('1962-06-18 00:00:00', 'yyyy-mm-dd hh24:mi:ss'), TO_DATE('2026-05-29 09:05:00', 'yyyy-mm-dd hh24:mi:ss'), '急性阑尾炎术后');
INSERT INTO hl_patient (brxh, brfl, bah, brxm, xb, csrq, ryrq, ryzd) VALUES ('2026000412', '住院', '00045678', '郑桂兰', '女', TO_DATE('1939-09-30 00:00:00', 'yyyy-mm-dd hh24:mi:ss'), TO_DATE('2026-05-02 21:30:00', 'yyyy-mm-dd hh24:mi:ss'), '脑梗死');
INSERT INTO hl_patient (brxh, brfl, bah, brxm, xb, csrq, ryrq, ryzd) VALUES ('2026000533', '住院', '00056789', '曹德明', '男', TO_DATE('1951-01-23 00:00:00', 'yyyy-mm-dd hh24:mi:ss'), TO_DATE('2026-07-08 14:20:00', 'yyyy-mm-dd hh24:mi:ss'), '股骨颈骨折');

-- ---------------------------------------------------------------------------
-- Users and permissions: 10001 of the nursing department at level 1 holds
-- every permission; the head nurses 10007 (cardiology) and 10058 (intensive
-- care, also reviewer of pressure ulcers) are at level 2.
-- ---------------------------------------------------------------------------
INSERT INTO xt_yhxx (yhid, yhxm, ksdm, yhzdj) VALUES ('10001', '周雅琴', '0900', 1);
INSERT INTO xt_yhxx (yhid, yhxm, ksdm, yhzdj) VALUES ('10007', '陈丽华', '0101', 2);
INSERT INTO xt_yhxx (yhid, yhxm, ksdm, yhzdj) VALUES ('10058', '杨帆', '0301', 2);

INSERT INTO xt_qxdm (qxdm, qxmc) VALUES ('qx_hlqxsb', '护理缺陷上报');
INSERT INTO xt_qxdm (qxdm, qxmc) VALUES ('qx_hljscwsb', '护理近似错误上报');
INSERT INTO xt_qxdm (qxdm, qxmc) VALUES ('qx_ywbgsb', '意外拔管上报');
INSERT INTO xt_qxdm (qxdm, qxmc) VALUES ('qx_ddzcsb', '跌倒/坠床上报');
INSERT INTO xt_qxdm (qxdm, qxmc) VALUES ('qx_hlsjsb', '护理事件上报');
INSERT INTO xt_qxdm (qxdm, qxmc) VALUES ('qx_hltsjfsb', '护理投诉纠纷上报');
INSERT INTO xt_qxdm (qxdm, qxmc) VALUES ('qx_hlycsb', '护理压疮上报');
INSERT INTO xt_qxdm (qxdm, qxmc) VALUES ('qx_hlzlpj', '护理质量评价');
INSERT INTO xt_qxdm (qxdm, qxmc) VALUES ('qx_hlzlpj_yjjjrhl', '夜间/节假日护理');
INSERT INTO xt_qxdm (qxdm, qxmc) VALUES ('qx_hlzlpj_bljc', '病历检查');
INSERT INTO xt_qxdm (qxdm, qxmc) VALUES ('qx_hlzlpj_hlzljc', '护理质量检查');
INSERT INTO xt_qxdm (qxdm, qxmc) VALUES ('qx_hlzlpj_zxhlzljc', '专项护理质量检查');
INSERT INTO xt_qxdm (qxdm, qxmc) VALUES ('qx_hlzlpj_hlzljcmb', '护理质量检查模板');
INSERT INTO xt_qxdm (qxdm, qxmc) VALUES ('qx_hlqxsbcx_qycx', '护理缺陷全院查询');
INSERT INTO xt_qxdm (qxdm, qxmc) VALUES ('qx_hljscwsbcx_qycx', '护理近似错误全院查询');
INSERT INTO xt_qxdm (qxdm, qxmc) VALUES ('qx_ywbgsbcx_qycx', '意外拔管全院查询');
INSERT INTO xt_qxdm (qxdm, qxmc) VALUES ('qx_ddzcsbcx_qycx', '跌倒/坠床全院查询');
INSERT INTO xt_qxdm (qxdm, qxmc) VALUES ('qx_hlsjsbcx_qycx', '护理事件全院查询');
INSERT INTO xt_qxdm (qxdm, qxmc) VALUES ('qx_hltsjfsbcx_qycx', '护理投诉纠纷全院查询');
INSERT INTO xt_qxdm (qxdm, qxmc) VALUES ('qx_hlycsbcx_qycx', '护理压疮全院查询');
INSERT INTO xt_qxdm (qxdm, qxmc) VALUES ('qx_hlzlpj_yjjjrhl_new', '夜间/节假日护理新增');
INSERT INTO xt_qxdm (qxdm, qxmc) VALUES ('qx_hlzlpj_bljc_new', '病历检查新增');
INSERT INTO xt_qxdm (qxdm, qxmc) VALUES ('qx_hlzlpj_hlzljc_new', '护理质量检查新增');
INSERT INTO xt_qxdm (qxdm, qxmc) VALUES ('qx_hlzlpj_yjjjrhl_edit', '夜间/节假日护理修改');
INSERT INTO xt_qxdm (qxdm, qxmc) VALUES ('qx_hlzlpj_bljc_edit', '病历检查修改');
INSERT INTO xt_qxdm (qxdm, qxmc) VALUES ('qx_hlzlpj_hlzljc_edit', '护理质量检查修改');
INSERT INTO xt_qxdm (qxdm, qxmc) VALUES ('qx_hlzlpj_yjjjrhl_delete', '夜间/节假日护理删除');
INSERT INTO xt_qxdm (qxdm, qxmc) VALUES ('qx_hlzlpj_bljc_delete', '病历检查删除');
INSERT INTO xt_qxdm (qxdm, qxmc) VALUES ('qx_hlzlpj_hlzljc_delete', '护理质量检查删除');
INSERT INTO xt_qxdm (qxdm, qxmc) VALUES ('qx_hlqxsb_cljg', '护理缺陷处理结果');
INSERT INTO xt_qxdm (qxdm, qxmc) VALUES ('qx_ywbgsb_cljg', '意外拔管处理结果');
INSERT INTO xt_qxdm (qxdm, qxmc) VALUES ('qx_ddzcsb_cljg', '跌倒/坠床处理结果');
INSERT INTO xt_qxdm (qxdm, qxmc) VALUES ('qx_hlsjsb_cljg', '护理事件处理结果');
INSERT INTO xt_qxdm (qxdm, qxmc) VALUES ('qx_hltsjfsb_cljg', '护理投诉纠纷处理结果');
INSERT INTO xt_qxdm (qxdm, qxmc) VALUES ('qx_hlycsb_cljg', '护理压疮处理结果');
INSERT INTO xt_qxdm (qxdm, qxmc) VALUES ('qx_hlycsb_cljg_sh', '护理压疮审核');

INSERT INTO xt_yhqx (yhid, qxdm) SELECT '10001', qxdm FROM xt_qxdm;

INSERT INTO xt_yhqx (yhid, qxdm) VALUES ('10007', 'qx_hlqxsb');
INSERT INTO xt_yhqx (yhid, qxdm) VALUES ('10007', 'qx_hljscwsb');
INSERT INTO xt_yhqx (yhid, qxdm) VALUES ('10007', 'qx_ywbgsb');
INSERT INTO xt_yhqx (yhid, qxdm) VALUES ('10007', 'qx_ddzcsb');
INSERT INTO xt_yhqx (yhid, qxdm) VALUES ('10007', 'qx_hlsjsb');
INSERT INTO xt_yhqx (yhid, qxdm) VALUES ('10007', 'qx_hltsjfsb');
INSERT INTO xt_yhqx (yhid, qxdm) VALUES ('10007', 'qx_hlycsb');
INSERT INTO xt_yhqx (yhid, qxdm) VALUES ('10007', 'qx_hlzlpj');
INSERT INTO xt_yhqx (yhid, qxdm) VALUES ('10007', 'qx_hlzlpj_yjjjrhl');
INSERT INTO xt_yhqx (yhid, qxdm) VALUES ('10007', 'qx_hlzlpj_bljc');
INSERT INTO xt_yhqx (yhid, qxdm) VALUES ('10007', 'qx_hlzlpj_hlzljc');
INSERT INTO xt_yhqx (yhid, qxdm) VALUES ('10007', 'qx_hlzlpj_yjjjrhl_new');
INSERT INTO xt_yhqx (yhid, qxdm) VALUES ('10007', 'qx_hlzlpj_bljc_new');
INSERT INTO xt_yhqx (yhid, qxdm) VALUES ('10007', 'qx_hlzlpj_hlzljc_new');

INSERT INTO xt_yhqx (yhid, qxdm) SELECT '10058', qxdm FROM xt_yhqx WHERE yhid = '10007';
INSERT INTO xt_yhqx (yhid, qxdm) VALUES ('10058', 'qx_hlycsb_cljg_sh');

-- ---------------------------------------------------------------------------
-- System parameter of system number 1: after the last second of 31 January
-- the staff records of the year before are carried over and closed.
-- ---------------------------------------------------------------------------
INSERT INTO ywcs (xtxh, csmc, csz1, csz2, csz3, bz) VALUES (1, '年度结转日', NULL, NULL, TO_DATE('2000-01-31 23:59:59', 'yyyy-mm-dd hh24:mi:ss'), '护理人员档案年度结转的时刻，只取月、日、时、分、秒');

-- ---------------------------------------------------------------------------
-- Common codes, by category
-- ---------------------------------------------------------------------------
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('QXFL', '给药缺陷', 'GYQX', NULL, 1);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('QXFL', '护理操作缺陷', 'HLCZQX', NULL, 2);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('QXFL', '护理记录缺陷', 'HLJLQX', NULL, 3);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('JSCWFL', '给药近似错误', 'GYJSCW', NULL, 1);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('JSCWFL', '身份识别近似错误', 'SFSBJSCW', NULL, 2);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('SJFL', '跌倒', 'DD', '跌倒/坠床', 1);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('SJFL', '坠床', 'ZC', '跌倒/坠床', 2);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('SJFL', '烫伤', 'TS', '护理事件', 3);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('SJFL', '走失', 'ZS', '护理事件', 4);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('SJFL', '服务态度投诉', 'FWTDTS', '护理投诉纠纷', 5);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('SJFL', '护理技术投诉', 'HLJSTS', '护理投诉纠纷', 6);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('SYYYFL', '未严格执行查对制度', 'WYGZXCDZD', '给药缺陷', 1);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('SYYYFL', '交接班不清', 'JJBBQ', '给药缺陷', 2);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('SYYYFL', '操作技术不熟练', 'CZJSBSL', '护理操作缺陷', 3);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('SYYYFL', '身份核对不到位', 'SFHDBDW', '身份识别近似错误', 4);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('SYYYFL', '约束固定不当', 'YSGDBD', '意外拔管', 5);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('SYYYFL', '患者自身因素', 'HZZSYS', '跌倒', 6);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('SYYYFL', '环境因素', 'HJYS', '跌倒', 7);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('SYYYFL', '巡视不到位', 'XSBDW', '烫伤', 8);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('SYYYFL', '翻身不及时', 'FSBJS', '压疮', 9);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh, ts) VALUES ('SHYZCD', '无伤害', 'WSH', NULL, 1, '未对患者造成伤害');
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh, ts) VALUES ('SHYZCD', '轻度伤害', 'QDSH', NULL, 2, '需额外观察或简单处理');
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh, ts) VALUES ('SHYZCD', '中度伤害', 'ZDSH', NULL, 3, '需进一步治疗');
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh, ts) VALUES ('SHYZCD', '重度伤害', 'ZDSH2', NULL, 4, '造成永久性伤害');
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('WXYZPF', '1', '1', NULL, 1);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('WXYZPF', '2', '2', NULL, 2);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('WXYZPF', '3', '3', NULL, 3);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('WXYZPF', '4', '4', NULL, 4);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('WXYZPF', '5', '5', NULL, 5);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('QXXZ', '不构成缺陷', 'BGCQX', NULL, 1);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('QXXZ', '一般缺陷', 'YBQX', NULL, 2);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('QXXZ', '严重缺陷', 'YZQX', NULL, 3);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('CLBM', '护理部', 'HLB', NULL, 1);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('CLBM', '医务部', 'YWB', NULL, 2);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('CLYJ', '纳入科室质量考核', 'NRKSZLKH', NULL, 1);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('CLYJ', '全院通报', 'QYTB', NULL, 2);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('CLYJ', '组织全科学习', 'ZZQKXX', NULL, 3);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('DYS', '长期卧床', 'CQWC', NULL, 1);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('DYS', '营养不良', 'YYBL', NULL, 2);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('DYS', '大小便失禁', 'DXBSJ', NULL, 3);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('YCFXD', '低危', 'DW', NULL, 1);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('YCFXD', '中危', 'ZW', NULL, 2);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('YCFXD', '高危', 'GW', NULL, 3);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('HLCS', '定时翻身', 'DSFS', NULL, 1);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('HLCS', '使用气垫床', 'SYQDC', NULL, 2);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('HLCS', '营养支持', 'YYZC', NULL, 3);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('SHBM', '护理部', 'HLB', NULL, 1);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('SHBM', '伤口护理小组', 'SKHLXZ', NULL, 2);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('PBMC', '夜班', 'YB', NULL, 1);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('PBMC', '节假日白班', 'JJRBB', NULL, 2);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('PBMC', '节假日夜班', 'JJRYB', NULL, 3);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('BLFL', '运行病历', 'YXBL', NULL, 1);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('BLFL', '出院病历', 'CYBL', NULL, 2);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('RYFL', '实习护士', 'SXHS', NULL, 1);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('RYFL', '进修护士', 'JXHS', NULL, 2);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('RYFL', '护理员', 'HLY', NULL, 3);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('XB', '男', 'N', NULL, 1);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('XB', '女', 'V', NULL, 2);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('TSZFL', '患者', 'HZ', NULL, 1);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('TSZFL', '患者家属', 'HZJS', NULL, 2);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('YYDJ', '首要原因', 'SYYY', NULL, 1);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('YYDJ', '次要原因', 'CYYY', NULL, 2);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('YYDX', '护士', 'HS', NULL, 1);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('YYDX', '患者', 'HZ', NULL, 2);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('YYDX', '环境', 'HJ', NULL, 3);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('YYDX', '管理', 'GL', NULL, 4);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('ZGCS', '组织全科学习相关制度', 'ZZQKXXXGZD', NULL, 1);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('ZGCS', '完善交接班流程', 'WSJJBLC', NULL, 2);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('ZGCS', '增加夜间巡视次数', 'ZJYJXSCS', NULL, 3);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('DGFL', '胃管', 'WG', NULL, 1);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('DGFL', '尿管', 'NG', NULL, 2);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('DGFL', '深静脉置管', 'SJMZG', NULL, 3);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('DGSM', '鼻胃管', 'BWG', '胃管', 1);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('DGSM', '导尿管', 'DNG', '尿管', 2);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('DGSM', '锁骨下静脉置管', 'SGXJMZG', '深静脉置管', 3);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('DGSM', '颈内静脉置管', 'JNJMZG', '深静脉置管', 4);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('CZBZ', '是', 'S', NULL, 1);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('CZBZ', '否', 'F', NULL, 2);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('PGFL', '意识', 'YS', NULL, 1);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('PGFL', '躁动程度', 'ZDCD', NULL, 2);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('PGFL', '约束情况', 'YSQK', NULL, 3);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('PGZ', '清醒', 'QX', '意识', 1);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('PGZ', '嗜睡', 'SS', '意识', 2);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('PGZ', '轻度躁动', 'QDZD', '躁动程度', 3);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('PGZ', '重度躁动', 'ZDZD', '躁动程度', 4);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('PGZ', '已约束', 'YYS', '约束情况', 5);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('PGZ', '未约束', 'WYS', '约束情况', 6);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('KFLY', '交接班记录不全', 'JJBJLBQ', NULL, 1);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('KFLY', '未按时巡视', 'WASXS', NULL, 2);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('FSBW', '骶尾部', 'DWB', NULL, 1);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('FSBW', '足跟', 'ZG', NULL, 2);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('FSBW', '髋部', 'KB', NULL, 3);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('YCFQ', 'Ⅰ期', '1', NULL, 1);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('YCFQ', 'Ⅱ期', '2', NULL, 2);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('YCFQ', 'Ⅲ期', '3', NULL, 3);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('YCFQ', 'Ⅳ期', '4', NULL, 4);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('YCZG', '痊愈', 'QY', NULL, 1);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('YCZG', '好转', 'HZ', NULL, 2);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('YCZG', '未愈', 'WY', NULL, 3);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('PJXM', '病区管理', 'BQGL', NULL, 1);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('PJXM', '基础护理', 'JCHL', NULL, 2);
INSERT INTO gydmb (dmlb, dmmc, srm, bz, pxxh) VALUES ('PJXM', '专科护理', 'ZKHL', NULL, 3);

-- ---------------------------------------------------------------------------
-- 1001: a signed and handled defect report of cardiology. Among the persons
-- involved, 10015 has no determination of her own, and 19999 is a staff
-- number no longer in the staff table.
-- ---------------------------------------------------------------------------
INSERT INTO hl_hlqxsb (jlxh, ksdm, fssj, fxsj, fsjg, qxfl, syyyfl, ksdx, cldx, zgksrq, zgjsrq, hszqm, hszqmrq, clbm, clrq, clyj)
VALUES (SEQ_HL_vomrak.NEXTVAL, '0101', TO_DATE('2026-03-08 02:30:00', 'yyyy-mm-dd hh24:mi:ss'), TO_DATE('2026-03-08 06:10:00', 'yyyy-mm-dd hh24:mi:ss'),
        '夜班护士为12床患者静脉输注药物时未核对腕带，将13床患者的药物输给12床患者，巡视时发现后立即停止输液并报告医生，患者生命体征平稳。',
        '给药缺陷', '未严格执行查对制度', '一般缺陷', '一般缺陷',
        TO_DATE('2026-03-09 00:00:00', 'yyyy-mm-dd hh24:mi:ss'), TO_DATE('2026-04-08 00:00:00', 'yyyy-mm-dd hh24:mi:ss'),
        '陈丽华', TO_DATE('2026-03-09 09:12:45', 'yyyy-mm-dd hh24:mi:ss'),
        '护理部', TO_DATE('2026-03-12 00:00:00', 'yyyy-mm-dd hh24:mi:ss'), '纳入科室质量考核');
INSERT INTO hl_vomrak_hz (jlxh, pxxh, bah, xm, xb, csrq, ryzd, brxh) VALUES (SEQ_HL_vomrak.CURRVAL, 1, '00012345', '韩建国', '男', TO_DATE('1948-03-12 00:00:00', 'yyyy-mm-dd hh24:mi:ss'), '冠状动脉粥样硬化性心脏病', '2026000101');
INSERT INTO hl_vomrak_fsz (jlxh, pxxh, id, ksdx, cldx, ksdm) VALUES (SEQ_HL_vomrak.CURRVAL, 1, '10022', '一般缺陷', '一般缺陷', '0101');
INSERT INTO hl_vomrak_fsz (jlxh, pxxh, id, ksdx, cldx, ksdm) VALUES (SEQ_HL_vomrak.CURRVAL, 2, '10015', NULL, NULL, '0101');
INSERT INTO hl_vomrak_fsz (jlxh, pxxh, id, ksdx, cldx, ksdm) VALUES (SEQ_HL_vomrak.CURRVAL, 3, '19999', '不构成缺陷', NULL, '0101');
INSERT INTO hl_vomrak_fsz_bwry (jlxh, pxxh, ryfl, xm, xb) VALUES (SEQ_HL_vomrak.CURRVAL, 1, '实习护士', '田小雨', '女');
INSERT INTO hl_vomrak_fxz (jlxh, pxxh, id, ksdm) VALUES (SEQ_HL_vomrak.CURRVAL, 1, '10007', '0101');
INSERT INTO hl_vomrak_fxz_bwry (jlxh, pxxh, ryfl, xm, xb) VALUES (SEQ_HL_vomrak.CURRVAL, 1, '护理员', '冯桂芝', '女');
INSERT INTO hl_vomrak_yyfx (jlxh, pxxh, yydj, yydx, yysm) VALUES (SEQ_HL_vomrak.CURRVAL, 1, '首要原因', '护士', '输液前未核对腕带与输液卡');
INSERT INTO hl_vomrak_yyfx (jlxh, pxxh, yydj, yydx, yysm) VALUES (SEQ_HL_vomrak.CURRVAL, 2, '次要原因', '管理', '夜班一人负责二十张床，工作量大');
INSERT INTO hl_vomrak_zgcs (jlxh, pxxh, zgcs) VALUES (SEQ_HL_vomrak.CURRVAL, 1, '组织全科学习查对制度并逐人考核');
INSERT INTO hl_vomrak_zgcs (jlxh, pxxh, zgcs) VALUES (SEQ_HL_vomrak.CURRVAL, 2, '夜班增加一名护士，高峰时段双人核对');
INSERT INTO hl_vomrak_dyjl (jlxh, id, dysj) VALUES (SEQ_HL_vomrak.CURRVAL, '10007', TO_DATE('2026-03-09 10:05:00', 'yyyy-mm-dd hh24:mi:ss'));
INSERT INTO hl_vomrak_dyjl (jlxh, id, dysj) VALUES (SEQ_HL_vomrak.CURRVAL, '10001', TO_DATE('2026-03-12 15:30:00', 'yyyy-mm-dd hh24:mi:ss'));

-- ---------------------------------------------------------------------------
-- 1002: an unsigned complaint of respiratory medicine, with a complainant.
-- ---------------------------------------------------------------------------
INSERT INTO hl_hltsjfsb (jlxh, ksdm, fssj, fxsj, fsjg, sjfl, zgksrq, zgjsrq, hszqm, hszqmrq, clbm, clrq, clyj)
VALUES (SEQ_HL_vomrak.NEXTVAL, '0102', TO_DATE('2026-04-02 15:20:00', 'yyyy-mm-dd hh24:mi:ss'), TO_DATE('2026-04-02 15:40:00', 'yyyy-mm-dd hh24:mi:ss'),
        '患者家属询问雾化治疗的注意事项时，责任护士解释不耐心，家属到护士站投诉。',
        '服务态度投诉', TO_DATE('2026-04-03 00:00:00', 'yyyy-mm-dd hh24:mi:ss'), NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO hl_vomrak_hz (jlxh, pxxh, bah, xm, xb, csrq, ryzd, brxh) VALUES (SEQ_HL_vomrak.CURRVAL, 1, '00023456', '林秀英', '女', TO_DATE('1955-11-02 00:00:00', 'yyyy-mm-dd hh24:mi:ss'), '慢性阻塞性肺疾病急性加重', '2026000215');
INSERT INTO hl_vomrak_fsz (jlxh, pxxh, id, ksdx, cldx, ksdm) VALUES (SEQ_HL_vomrak.CURRVAL, 1, '10036', NULL, NULL, '0102');
INSERT INTO hl_vomrak_tsz (jlxh, pxxh, tszfl, xm, xb) VALUES (SEQ_HL_vomrak.CURRVAL, 1, '患者家属', '林建华', '男');
INSERT INTO hl_vomrak_yyfx (jlxh, pxxh, yydj, yydx, yysm) VALUES (SEQ_HL_vomrak.CURRVAL, 1, '首要原因', '护士', '沟通技巧不足，解释不耐心');
INSERT INTO hl_vomrak_zgcs (jlxh, pxxh, zgcs) VALUES (SEQ_HL_vomrak.CURRVAL, 1, '开展护患沟通技巧培训');

-- ---------------------------------------------------------------------------
-- 1003: a signed pressure-ulcer report of intensive care, reviewed; one of
-- its two assessments has its handling part.
-- ---------------------------------------------------------------------------
INSERT INTO hl_hlycsb (jlxh, ksdm, fssj, fxsj, braden, dys, fsjg, syyyfl, zgksrq, zgjsrq, hszqm, hszqmrq, ycfxd, hlcs, shbm, shrq, clbm, clrq, clyj)
VALUES (SEQ_HL_vomrak.NEXTVAL, '0301', TO_DATE('2026-05-10 08:00:00', 'yyyy-mm-dd hh24:mi:ss'), TO_DATE('2026-05-10 08:30:00', 'yyyy-mm-dd hh24:mi:ss'),
        10, '长期卧床', '晨间护理时发现患者骶尾部皮肤发红伴水疱，足跟部皮肤发红，立即给予减压处理并上报。',
        '翻身不及时', TO_DATE('2026-05-11 00:00:00', 'yyyy-mm-dd hh24:mi:ss'), TO_DATE('2026-06-10 00:00:00', 'yyyy-mm-dd hh24:mi:ss'),
        '杨帆', TO_DATE('2026-05-10 17:00:00', 'yyyy-mm-dd hh24:mi:ss'),
        '高危', '使用气垫床', '伤口护理小组', TO_DATE('2026-05-12 00:00:00', 'yyyy-mm-dd hh24:mi:ss'), NULL, NULL, NULL);
INSERT INTO hl_vomrak_hz (jlxh, pxxh, bah, xm, xb, csrq, ryzd, brxh) VALUES (SEQ_HL_vomrak.CURRVAL, 1, '00045678', '郑桂兰', '女', TO_DATE('1939-09-30 00:00:00', 'yyyy-mm-dd hh24:mi:ss'), '脑梗死', '2026000412');
INSERT INTO hl_vomrak_fsz (jlxh, pxxh, id, ksdx, cldx, ksdm) VALUES (SEQ_HL_vomrak.CURRVAL, 1, '10063', NULL, NULL, '0301');
INSERT INTO hl_vomrak_fxz (jlxh, pxxh, id, ksdm) VALUES (SEQ_HL_vomrak.CURRVAL, 1, '10058', '0301');
INSERT INTO hl_vomrak_yyfx (jlxh, pxxh, yydj, yydx, yysm) VALUES (SEQ_HL_vomrak.CURRVAL, 1, '首要原因', '护士', '未按两小时一次翻身');
INSERT INTO hl_vomrak_zgcs (jlxh, pxxh, zgcs) VALUES (SEQ_HL_vomrak.CURRVAL, 1, '高危患者床头悬挂翻身卡，每班检查');
INSERT INTO hl_vomrak_ycpg (jlxh, pxxh, fsbw, ycfq, ycdx, bz, ycfq2, yczg) VALUES (SEQ_HL_vomrak.CURRVAL, 1, '骶尾部', 'Ⅱ期', '3cm×2cm', '局部发红伴水疱', 'Ⅱ期', '好转');
INSERT INTO hl_vomrak_ycpg (jlxh, pxxh, fsbw, ycfq, ycdx, bz, ycfq2, yczg) VALUES (SEQ_HL_vomrak.CURRVAL, 2, '足跟', 'Ⅰ期', '2cm×2cm', NULL, NULL, NULL);

-- ---------------------------------------------------------------------------
-- 1004: an unplanned extubation in general surgery, with catheter and
-- patient assessment.
-- ---------------------------------------------------------------------------
INSERT INTO hl_ywbgsb (jlxh, ksdm, fssj, fxsj, jssj, fsjg, zgksrq, zgjsrq, hszqm, hszqmrq, clbm, clrq, clyj)
VALUES (SEQ_HL_vomrak.NEXTVAL, '0201', TO_DATE('2026-06-01 03:15:00', 'yyyy-mm-dd hh24:mi:ss'), TO_DATE('2026-06-01 03:20:00', 'yyyy-mm-dd hh24:mi:ss'), NULL,
        '患者夜间躁动，自行拔除胃管，值班护士发现后报告医生，遵医嘱重新置管。',
        NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO hl_vomrak_hz (jlxh, pxxh, bah, xm, xb, csrq, ryzd, brxh) VALUES (SEQ_HL_vomrak.CURRVAL, 1, '00034567', '马志强', '男', TO_DATE('1962-06-18 00:00:00', 'yyyy-mm-dd hh24:mi:ss'), '急性阑尾炎术后', '2026000388');
INSERT INTO hl_vomrak_fsz (jlxh, pxxh, id, ksdx, cldx, ksdm) VALUES (SEQ_HL_vomrak.CURRVAL, 1, '10045', NULL, NULL, '0201');
INSERT INTO hl_vomrak_fxz (jlxh, pxxh, id, ksdm) VALUES (SEQ_HL_vomrak.CURRVAL, 1, '10045', '0201');
INSERT INTO hl_vomrak_yyfx (jlxh, pxxh, yydj, yydx, yysm) VALUES (SEQ_HL_vomrak.CURRVAL, 1, '首要原因', '护士', '对躁动患者未及时评估并约束');
INSERT INTO hl_vomrak_zgcs (jlxh, pxxh, zgcs) VALUES (SEQ_HL_vomrak.CURRVAL, 1, '躁动患者每班评估并规范约束');
INSERT INTO hl_vomrak_dg (jlxh, pxxh, dgfl, dgsm, czbz, czsj) VALUES (SEQ_HL_vomrak.CURRVAL, 1, '胃管', '鼻胃管', '是', TO_DATE('2026-06-01 04:00:00', 'yyyy-mm-dd hh24:mi:ss'));
INSERT INTO hl_vomrak_hzpg (jlxh, pxxh, pgfl, pgz) VALUES (SEQ_HL_vomrak.CURRVAL, 1, '躁动程度', '重度躁动');
INSERT INTO hl_vomrak_hzpg (jlxh, pxxh, pgfl, pgz) VALUES (SEQ_HL_vomrak.CURRVAL, 2, '约束情况', '未约束');

-- ---------------------------------------------------------------------------
-- 1005: a fall in orthopaedics.
-- ---------------------------------------------------------------------------
INSERT INTO hl_ddzcsb (jlxh, ksdm, fssj, fxsj, fsjg, sjfl, syyyfl, shyzcd, wxyzpf, zgksrq, zgjsrq, hszqm, hszqmrq, clbm, clrq, clyj)
VALUES (SEQ_HL_vomrak.NEXTVAL, '0202', TO_DATE('2026-07-12 05:40:00', 'yyyy-mm-dd hh24:mi:ss'), TO_DATE('2026-07-12 05:45:00', 'yyyy-mm-dd hh24:mi:ss'),
        '患者凌晨独自如厕时在卫生间滑倒，左肘部擦伤，经清创处理后无其他不适。',
        '跌倒', '环境因素', '轻度伤害', 4, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO hl_vomrak_hz (jlxh, pxxh, bah, xm, xb, csrq, ryzd, brxh) VALUES (SEQ_HL_vomrak.CURRVAL, 1, '00056789', '曹德明', '男', TO_DATE('1951-01-23 00:00:00', 'yyyy-mm-dd hh24:mi:ss'), '股骨颈骨折', '2026000533');
INSERT INTO hl_vomrak_fsz (jlxh, pxxh, id, ksdx, cldx, ksdm) VALUES (SEQ_HL_vomrak.CURRVAL, 1, '10052', NULL, NULL, '0202');
INSERT INTO hl_vomrak_yyfx (jlxh, pxxh, yydj, yydx, yysm) VALUES (SEQ_HL_vomrak.CURRVAL, 1, '首要原因', '环境', '卫生间地面湿滑，未放置防滑垫');

-- ---------------------------------------------------------------------------
-- 1006: a night evaluation of cardiology by the nursing department, with
-- two evaluators, two duty nurses and its item values (score 95).
-- ---------------------------------------------------------------------------
INSERT INTO hl_hlzlpj_yjjjr (jlxh, ksdm, pbmc, pjrq, zgksrq, zgjsrq, hszqm, hszqmrq)
VALUES (SEQ_HL_vomrak.NEXTVAL, '0101', '夜班', TO_DATE('2026-03-20 22:30:00', 'yyyy-mm-dd hh24:mi:ss'), NULL, NULL, NULL, NULL);
INSERT INTO hl_vomrak_pjz (jlxh, pxxh, id, ksdm) VALUES (SEQ_HL_vomrak.CURRVAL, 1, '10001', '0900');
INSERT INTO hl_vomrak_pjz (jlxh, pxxh, id, ksdm) VALUES (SEQ_HL_vomrak.CURRVAL, 2, '10002', '0900');
INSERT INTO hl_vomrak_zbhs (jlxh, pxxh, id, ksdm) VALUES (SEQ_HL_vomrak.CURRVAL, 1, '10015', '0101');
INSERT INTO hl_vomrak_zbhs (jlxh, pxxh, id, ksdm) VALUES (SEQ_HL_vomrak.CURRVAL, 2, '10022', '0101');
INSERT INTO hl_hlzlpj_yjjjrmx (jlxh, csdm, cslx, csz1, csz2, csz3) VALUES (SEQ_HL_vomrak.CURRVAL, 'a011', 'number', NULL, -2, NULL);
INSERT INTO hl_hlzlpj_yjjjrmx (jlxh, csdm, cslx, csz1, csz2, csz3) VALUES (SEQ_HL_vomrak.CURRVAL, 'a019', 'char(1000)', '病区走廊杂物未及时清理', NULL, NULL);
INSERT INTO hl_hlzlpj_yjjjrmx (jlxh, csdm, cslx, csz1, csz2, csz3) VALUES (SEQ_HL_vomrak.CURRVAL, 'b011', 'number', NULL, -3, NULL);
INSERT INTO hl_hlzlpj_yjjjrmx (jlxh, csdm, cslx, csz1, csz2, csz3) VALUES (SEQ_HL_vomrak.CURRVAL, 'b019', 'char(1000)', '一级护理患者巡视记录不全', NULL, NULL);
INSERT INTO hl_hlzlpj_yjjjrmx (jlxh, csdm, cslx, csz1, csz2, csz3) VALUES (SEQ_HL_vomrak.CURRVAL, 'c011', 'number', NULL, 0, NULL);
INSERT INTO hl_hlzlpj_yjjjrmx (jlxh, csdm, cslx, csz1, csz2, csz3) VALUES (SEQ_HL_vomrak.CURRVAL, 'd011', 'number', NULL, 0, NULL);

-- ---------------------------------------------------------------------------
-- An inspection template of 100 points and 1007, a quality inspection of
-- orthopaedics made on it (score 95).
-- ---------------------------------------------------------------------------
INSERT INTO hl_hlzlpj_hlzljcmb (jlxh, kssj, jcfl, jcmc) VALUES (1, TO_DATE('2026-01-01 00:00:00', 'yyyy-mm-dd hh24:mi:ss'), '护理质量检查', '病区护理质量综合检查');
INSERT INTO hl_hlzlpj_hlzljcmbmx (jlxh, pxxh, pjxm, pjys, bzf) VALUES (1, 1, '病区管理', '病区整洁，物品定位放置，标识清楚', 20);
INSERT INTO hl_hlzlpj_hlzljcmbmx (jlxh, pxxh, pjxm, pjys, bzf) VALUES (1, 2, '基础护理', '患者清洁，卧位舒适，皮肤无压疮', 40);
INSERT INTO hl_hlzlpj_hlzljcmbmx (jlxh, pxxh, pjxm, pjys, bzf) VALUES (1, 3, '专科护理', '专科护理措施落实，健康教育到位', 40);

INSERT INTO hl_hlzlpj_hlzljc (jlxh, ksdm, pjrq, mbjlxh, zgksrq, zgjsrq, hszqm, hszqmrq)
VALUES (SEQ_HL_vomrak.NEXTVAL, '0202', TO_DATE('2026-08-15 10:00:00', 'yyyy-mm-dd hh24:mi:ss'), 1, NULL, NULL, NULL, NULL);
INSERT INTO hl_vomrak_pjz (jlxh, pxxh, id, ksdm) VALUES (SEQ_HL_vomrak.CURRVAL, 1, '10002', '0900');
INSERT INTO hl_hlzlpj_hlzljcmx (jlxh, csdm, cslx, csz1, csz2, csz3) VALUES (SEQ_HL_vomrak.CURRVAL, 'a011', 'number', NULL, -3, NULL);
INSERT INTO hl_hlzlpj_hlzljcmx (jlxh, csdm, cslx, csz1, csz2, csz3) VALUES (SEQ_HL_vomrak.CURRVAL, 'a019', 'char(1000)', '治疗室物品摆放凌乱', NULL, NULL);
INSERT INTO hl_hlzlpj_hlzljcmx (jlxh, csdm, cslx, csz1, csz2, csz3) VALUES (SEQ_HL_vomrak.CURRVAL, 'b011', 'number', NULL, -2, NULL);
INSERT INTO hl_hlzlpj_hlzljcmx (jlxh, csdm, cslx, csz1, csz2, csz3) VALUES (SEQ_HL_vomrak.CURRVAL, 'c011', 'number', NULL, 0, NULL);

-- The night and holiday post-duty templates of the staff post assessment
-- (category YJJJR), valid from 2024 on.
INSERT INTO ywbdmb (jlxh, dmlb, mbfl, bzf, kssj, jssj) VALUES (9001, 'YJJJR', '夜间护理', 50, TO_DATE('2024-01-01', 'yyyy-mm-dd'), NULL);
INSERT INTO ywbdmbmx (jlxh, mbjlxh, mbxm, mbys, pxxh, bzf) VALUES (90011, 9001, '交接班', '按时交接班，床头交接危重及新入院患者', 1, 10);
INSERT INTO ywbdmbmx (jlxh, mbjlxh, mbxm, mbys, pxxh, bzf) VALUES (90012, 9001, '巡视病房', '按护理级别巡视病房，记录及时准确', 2, 10);
INSERT INTO ywbdmbmx (jlxh, mbjlxh, mbxm, mbys, pxxh, bzf) VALUES (90013, 9001, '安全管理', '关好门窗水电，检查抢救物品处于备用状态', 3, 10);
INSERT INTO ywbdmbmx (jlxh, mbjlxh, mbxm, mbys, pxxh, bzf) VALUES (90014, 9001, '病区环境', '保持病区安静整洁', 4, 5);
INSERT INTO ywbdmb (jlxh, dmlb, mbfl, bzf, kssj, jssj) VALUES (9002, 'YJJJR', '节假日护理', 50, TO_DATE('2024-01-01', 'yyyy-mm-dd'), NULL);
INSERT INTO ywbdmbmx (jlxh, mbjlxh, mbxm, mbys, pxxh, bzf) VALUES (90021, 9002, '治疗护理', '按时完成各项治疗及护理，无差错', 1, 20);
INSERT INTO ywbdmbmx (jlxh, mbjlxh, mbxm, mbys, pxxh, bzf) VALUES (90022, 9002, '健康教育', '做好节假日患者及家属的宣教', 2, 5);
