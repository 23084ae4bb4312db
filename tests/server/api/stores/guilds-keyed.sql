-- What a server made of a store of before-keys.sql once guild applications and invitations carried their keys, but
-- blocks did not yet: the column, and the keys of the guilds' rows. The rows still lie under numbers of their own, and
-- no revisions are kept beside them.
ALTER TABLE rows ADD COLUMN key INTEGER;
UPDATE rows SET key = 900 WHERE name = 'guild_invitations' AND id IN (1, 2);
UPDATE rows SET key = 901 WHERE name = 'guild_invitations' AND id = 3;
UPDATE rows SET key = 300004 WHERE name = 'guild_applications';
CREATE INDEX rows_by_key ON rows (name, key, owner, id) WHERE key NOT NULL;
