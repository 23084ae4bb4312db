-- A store as the server wrote it before rows carried a key of their own: each row under a number of its own beside
-- the tree of its table, owner and id, no revisions kept beside the rows, and the answers found by a tree of their
-- times. Guild 900 has invited hunters 300002 and 300003, guild 901 hunter 300002; hunter 300004 has applied to
-- both; hunter 300001 blocks 300005, and blocked 300006 until an unblock left the gap of an erased row.
CREATE TABLE rows (name TEXT, owner INTEGER, id INTEGER, revision INTEGER, json TEXT, PRIMARY KEY (name, owner, id));
CREATE INDEX rows_by_revision ON rows (name, owner, revision);
CREATE TABLE sequences (name TEXT PRIMARY KEY, last INTEGER);
CREATE TABLE keys (name TEXT, key TEXT, id INTEGER, PRIMARY KEY (name, key), UNIQUE (name, id));
CREATE TABLE requests (key TEXT PRIMARY KEY, time INTEGER) WITHOUT ROWID;
CREATE INDEX requests_by_time ON requests (time);
CREATE TABLE answers (key TEXT PRIMARY KEY, time INTEGER, headers TEXT, body TEXT, account INTEGER NOT NULL DEFAULT 0,
                      kept INTEGER NOT NULL DEFAULT 0) WITHOUT ROWID;
CREATE INDEX answers_by_time ON answers (time);
CREATE TABLE changes_by_day (day INTEGER, account INTEGER, count INTEGER, PRIMARY KEY (day, account)) WITHOUT ROWID;

INSERT INTO rows VALUES
    ('guild_invitations', 300002, 1, 1,
     '{"id":1,"state":1,"guild_id":900,"hunter_id":300010,"opponent_id":300002,"message":"","created_at":1,"updated_at":1}'),
    ('guild_invitations', 300003, 2, 1,
     '{"id":2,"state":1,"guild_id":900,"hunter_id":300010,"opponent_id":300003,"message":"","created_at":2,"updated_at":2}'),
    ('guild_invitations', 300002, 3, 2,
     '{"id":3,"state":1,"guild_id":901,"hunter_id":300011,"opponent_id":300002,"message":"","created_at":3,"updated_at":3}'),
    ('guild_applications', 900, 1, 1,
     '{"id":1,"state":1,"guild_id":900,"hunter_id":300004,"created_at":1,"updated_at":1}'),
    ('guild_applications', 901, 2, 1,
     '{"id":2,"state":1,"guild_id":901,"hunter_id":300004,"created_at":2,"updated_at":2}'),
    ('blocks', 300001, 300005, 1, '{"blocked_id":300005}'),
    ('blocks', 300001, 300006, 3, NULL);
INSERT INTO sequences VALUES ('guild_invitations', 3), ('guild_applications', 2);
