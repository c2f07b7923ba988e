-- Log-on passwords of the demo users, for a new user to log on with. Runs
-- after demo.sql and security.sql on a fresh database. Each row keeps the
-- MD5 digest of the password as 32 lowercase hex digits, as the log-on
-- library compares it; the passwords themselves are "demo" followed by the
-- staff number: demo10001, demo10007, demo10058.
INSERT INTO gyzd_rsgl_zgda_dlkl (zggh, dlkl) VALUES ('10001', '36839e5dd3d84152952ac4a2a7d5be77');
INSERT INTO gyzd_rsgl_zgda_dlkl (zggh, dlkl) VALUES ('10007', 'f20162e512c50263bceb257f2a00d76c');
INSERT INTO gyzd_rsgl_zgda_dlkl (zggh, dlkl) VALUES ('10058', '23609038f312abe32f7ee5281f97eac7');
